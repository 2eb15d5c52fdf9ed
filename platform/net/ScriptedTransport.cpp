/*
 * Answers requests from a map of scripted entries instead of a network or disk. start() records
 * the request, lets the matching entry's responder build a reply, and hands it to a job that plays
 * it back through two runtime timers, one for the open report and one for the reply, failure or
 * time-out. A request without a match gets an I/O failure by the same route. The active flag
 * decides whether handles() claims URLs at all.
 */
#include "platform/net/ScriptedTransport.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>

#include "platform/net/LocalFileTransport.hpp"
#include "platform/net/RuntimeWatch.hpp"
#include "platform/net/TransportJob.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

class ScriptedJob : public TransportJob {
public:
    using TransportJob::TransportJob;

    // Runs on the loop: open on the next turn, the reply after its delay.
    void schedule(ScriptedReply reply) {
        // Ties the watch to the runtime that is about to make the timers, which onCancel() needs
        // to recognise it.
        m_watch.renew();
        Runtime& rt = Runtime::instance();
        // The timers own the job until they have run; a cancelled job is inert there.
        auto self = std::static_pointer_cast<ScriptedJob>(shared_from_this());
        m_openTimer = rt.setTimeout(0, [self] { self->deliverOpen(); });
        double timeout = request().effectiveTimeoutMs();
        // A delay equal to the limit still replies: with the default of 60000 ms, 60000 is
        // answered and 60001 times out at 60000.
        if (reply.delayMs > timeout) {
            m_replyTimer = rt.setTimeout(timeout, [self] {
                self->deliverFail(TransportFailure::Timeout, "timed out");
            });
            return;
        }
        m_replyTimer = rt.setTimeout(std::max(0.0, reply.delayMs), [self, reply = std::move(reply)]() mutable {
            self->finish(std::move(reply));
        });
    }

protected:
    void onCancel() override {
        // Only the runtime that made the timers may be told to clear them.
        if (!m_watch.current()) return;
        Runtime& rt = Runtime::instance();
        rt.clearTimer(m_openTimer);
        rt.clearTimer(m_replyTimer);
    }

private:
    RuntimeWatch m_watch;
    TimerId m_openTimer = 0;
    TimerId m_replyTimer = 0;

    void finish(ScriptedReply reply) {
        if (!active()) return;
        if (reply.failure) {
            deliverFail(*reply.failure, "scripted failure");
            return;
        }
        TransportResponse response;
        response.status = reply.status;
        response.headers = std::move(reply.headers);
        response.url = reply.responseUrl.empty() ? request().url : reply.responseUrl;
        response.redirected = response.url != request().url;
        // A handler may cancel during any of these reports; the ones after it then do nothing.
        deliverResponse(response);
        deliverProgress(reply.body.size(), reply.body.size());
        deliverComplete(std::move(reply.body));
    }
};

ScriptedResponder constant(ScriptedReply reply) {
    // Returns a copy on each call, so one entry can answer any number of requests.
    return [reply = std::move(reply)](const TransportRequest&) { return reply; };
}

}  // namespace

ScriptedReply ScriptedReply::text(std::string body, int status, double delayMs) {
    ScriptedReply r;
    r.body = std::move(body);
    r.status = status;
    r.delayMs = delayMs;
    return r;
}

ScriptedReply ScriptedReply::fail(TransportFailure failure, double delayMs) {
    ScriptedReply r;
    // finish() tests failure first, so this status is not reported.
    r.status = 0;
    r.failure = failure;
    r.delayMs = delayMs;
    return r;
}

ScriptedTransport& ScriptedTransport::instance() { return ProcessState::get<ScriptedTransport>(); }

void ScriptedTransport::script(std::string url, ScriptedReply reply) { script(std::move(url), constant(std::move(reply))); }

void ScriptedTransport::script(std::string url, ScriptedResponder responder) {
    // Exact URLs and prefixes share one key space, so scripting the same text again replaces the
    // entry, even one of the other kind.
    m_entries[std::move(url)] = Entry{false, std::move(responder)};
    m_active = true;
}

void ScriptedTransport::scriptPrefix(std::string prefix, ScriptedReply reply) {
    scriptPrefix(std::move(prefix), constant(std::move(reply)));
}

void ScriptedTransport::scriptPrefix(std::string prefix, ScriptedResponder responder) {
    m_entries[std::move(prefix)] = Entry{true, std::move(responder)};
    m_active = true;
}

// m_active stays set even when the last entry goes, so unmatched http URLs still fail here.
void ScriptedTransport::remove(const std::string& urlOrPrefix) { m_entries.erase(urlOrPrefix); }

const ScriptedTransport::Entry* ScriptedTransport::match(std::string_view url) const {
    if (auto it = m_entries.find(url); it != m_entries.end() && !it->second.prefix) return &it->second;
    std::string_view bare = url.substr(0, std::min(url.find('?'), url.find('#')));
    if (auto it = m_entries.find(bare); it != m_entries.end() && !it->second.prefix) return &it->second;
    const Entry* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [key, entry] : m_entries) {
        if (entry.prefix && url.substr(0, key.size()) == key && (!best || key.size() > bestLength)) {
            best = &entry;
            bestLength = key.size();
        }
    }
    return best;
}

bool ScriptedTransport::handles(std::string_view url) const {
    if (!m_active) return false;
    return match(url) != nullptr || !LocalFileTransport::handles(url);
}

std::shared_ptr<TransportJob> ScriptedTransport::start(TransportRequest request, TransportHandler* handler,
                                                       std::shared_ptr<void> keepAlive) {
    // Recorded before the responder runs, so the responder finds its own request last in
    // requests().
    m_requests.push_back(request);
    ScriptedReply reply;
    if (const Entry* entry = match(request.url)) {
        // Copied: a responder may script the registry again.
        ScriptedResponder responder = entry->responder;
        reply = responder(request);
    } else {
        reply = ScriptedReply::fail(TransportFailure::IO);
    }
    auto job = std::make_shared<ScriptedJob>(std::move(request), handler, std::move(keepAlive));
    job->schedule(std::move(reply));
    return job;
}

}  // namespace platform
