#pragma once
// The sender of one category of analytics records: it collects records and sends them as one
// HTTP GET of the servlet with the token and the records as a JSON array. With a batch size of
// 1 it sends every record the moment it is submitted; larger batches go out when they are
// full or when the flush timer ticks (it runs only for a batch size of 2 or more and a batch
// time above 20 ms). A send is tried 3 times (3000 ms each) and then given up.
#include <cstdint>
#include <functional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

class URLBatchLoader {
public:
    using Printout = std::function<void(const platform::String&)>;
    using OnSend = std::function<void()>;

    URLBatchLoader(platform::String servlet, platform::String token, OnSend onSend, uint32_t batchTime = 15000,
                   uint32_t batchSize = 15);
    ~URLBatchLoader();
    URLBatchLoader(const URLBatchLoader&) = delete;
    URLBatchLoader& operator=(const URLBatchLoader&) = delete;

    void submit(platform::Value record);
    // Sends what waits, if anything.
    void flush();

    const platform::String& token() const { return m_token; }
    void token(platform::String value) { m_token = std::move(value); }
    const Printout& printout() const { return m_printout; }
    void printout(Printout p) { m_printout = std::move(p); }

    const platform::String& servlet() const { return m_servlet; }
    size_t pending() const { return m_records.size(); }
    bool timerRunning() const { return m_timer != 0; }

    // The request URL for these records: the service URL, the servlet, then "?Token=" and
    // "&Data=" with the token and the JSON array, each URL-encoded.
    static platform::String requestUrl(platform::StringView servlet, platform::StringView token,
                                       const platform::Value& records);

private:
    platform::String m_servlet;
    platform::String m_token;
    OnSend m_onSend;
    uint32_t m_batchTime;
    uint32_t m_batchSize;
    Printout m_printout;
    platform::ValueArray m_records;
    platform::TimerId m_timer = 0;

    void restartTimer();
    void stopTimer();
};

}  // namespace pimora
