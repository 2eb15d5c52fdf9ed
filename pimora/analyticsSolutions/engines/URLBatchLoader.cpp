/*
 * Collects records and sends them together as one JSON array in the query of a request. A send is
 * started by the interval timer or by a full queue; with batching off, submit sends at once.
 */
#include "pimora/analyticsSolutions/engines/URLBatchLoader.hpp"

#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/network/URLTimeoutLoader.hpp"
#include "platform/core/Json.hpp"
#include "platform/core/Number.hpp"

namespace pimora {

using platform::String;
using platform::Value;

URLBatchLoader::URLBatchLoader(String servlet, String token, OnSend onSend, uint32_t batchTime, uint32_t batchSize)
    : m_servlet(std::move(servlet)),
      m_token(std::move(token)),
      m_onSend(std::move(onSend)),
      m_batchTime(batchTime),
      m_batchSize(batchSize) {
    restartTimer();
}

// The timer callback holds a bare pointer to this object, so it must be cleared first. Records
// still queued are not sent.
URLBatchLoader::~URLBatchLoader() { stopTimer(); }

void URLBatchLoader::stopTimer() {
    if (!m_timer) return;
    if (auto* rt = platform::Runtime::existing()) rt->clearTimer(m_timer);
    m_timer = 0;
}

void URLBatchLoader::restartTimer() {
    stopTimer();
    // Batching needs at least two records and more than 20 ms; otherwise m_timer stays 0, which
    // submit reads as send now.
    if (m_batchSize < 2 || m_batchTime <= 20) return;
    m_timer = platform::Runtime::instance().setInterval(m_batchTime, [this] { flush(); });
}

void URLBatchLoader::submit(Value record) {
    m_records.push_back(std::move(record));
    if (!m_timer || m_records.size() >= m_batchSize) {
        // Restarted before sending so the next batch gets a full interval.
        restartTimer();
        flush();
    }
}

String URLBatchLoader::requestUrl(platform::StringView servlet, platform::StringView token, const Value& records) {
    // Encoding keeps an & or = inside the token or the JSON from splitting the query.
    return Vexlo::serviceUrl() + String(servlet) + u"?Token=" + platform::Number::encodeURIComponent(token) +
           u"&Data=" + platform::Number::encodeURIComponent(platform::stringifyJson(records));
}

void URLBatchLoader::flush() {
    if (m_records.empty()) return;
    Value batch = Value::array(std::move(m_records));
    // Emptied before m_onSend runs, so a record submitted from that callback joins a new batch.
    m_records.clear();
    auto loader = URLTimeoutLoader::create(platform::URLRequest(requestUrl(m_servlet, m_token, batch)), 3000, 3);
    loader->setPrintout(m_printout);
    // Fire and forget: the reply is not read and a send that fails all its attempts is lost.
    loader->load();
    if (m_onSend) m_onSend();
}

}  // namespace pimora
