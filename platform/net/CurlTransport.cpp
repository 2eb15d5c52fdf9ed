/*
 * Runs HTTP transfers without blocking by driving libcurl from the runtime's pump. start() builds
 * a job, records it in m_jobs and queues it; startWaiting() hands it to curl when a slot is free.
 * Each pump lets curl run, with its callbacks only filling the job's buffers, and then deliver()
 * reports open, response, progress and the end in that order. Cancelling goes through remove(),
 * which frees the slot for the next job in line. m_active counts the handles curl holds, so each
 * change of m_added needs the matching change of the count.
 */
#include "platform/net/CurlTransport.hpp"
#include "platform/core/ProcessState.hpp"

#include <curl/curl.h>

#include <cstdlib>
#include <string>

#include "platform/net/TransportJob.hpp"
#include "platform/net/Transports.hpp"
#include "platform/net/URLUtil.hpp"

namespace platform {

// One transfer: its easy handle, what curl has buffered for it, and flags for what was already
// reported. setUp() must succeed before easy() can serve as a key in m_jobs.
class CurlJob : public TransportJob {
public:
    CurlJob(CurlTransport& owner, TransportRequest request, TransportHandler* handler,
            std::shared_ptr<void> keepAlive)
        : TransportJob(std::move(request), handler, std::move(keepAlive)), m_owner(owner) {}

    ~CurlJob() override {
        // curl keeps a pointer to this list and does not copy it, so it has to live as long as the
        // transfer.
        if (m_headerList) curl_slist_free_all(m_headerList);
        if (m_easy) curl_easy_cleanup(m_easy);
    }

    CURL* easy() const { return m_easy; }

    bool setUp() {
        m_easy = curl_easy_init();
        // The handle stays null here, and start() then reports the failure instead of recording
        // the job.
        if (!m_easy) return false;
        const TransportRequest& r = request();
        curl_easy_setopt(m_easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for time-outs, as they would affect the whole process.
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.effectiveConnectTimeoutMs()));
        curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.effectiveTimeoutMs()));
        curl_easy_setopt(m_easy, CURLOPT_USERAGENT, "Lexiquill/" LEXIQUILL_VERSION);
        // The loopback is never reached through a proxy, whatever the environment says.
        m_noProxy = "localhost,127.0.0.1,::1";
        // Setting the option replaces what curl would read from the environment, so those values
        // are added back: with no_proxy set to "intra" the list ends in "::1,intra".
        for (const char* var : {"no_proxy", "NO_PROXY"}) {
            if (const char* v = std::getenv(var); v && *v) (m_noProxy += ",") += v;
        }
        curl_easy_setopt(m_easy, CURLOPT_NOPROXY, m_noProxy.c_str());
        // A declared length past the cap fails before the body comes; onBody caps the rest.
        curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.effectiveMaxBodyBytes()));
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlJob::onBody);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlJob::onHeader);
        curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_PREREQFUNCTION, &CurlJob::onRequest);
        curl_easy_setopt(m_easy, CURLOPT_PREREQDATA, this);

        if (r.method == "GET") {
            curl_easy_setopt(m_easy, CURLOPT_HTTPGET, 1L);
        } else if (r.method == "HEAD") {
            curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
        } else {
            if (r.method == "POST" || !r.body.empty()) {
                // The size must come before COPYPOSTFIELDS, which otherwise measures the body as a
                // C string and cuts it at the first zero byte.
                curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                curl_easy_setopt(m_easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            }
            // Setting post fields makes the request a POST, so a PUT with a body needs its verb
            // put back. A DELETE without a body sets only the verb.
            if (r.method != "POST") curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        }
        bool hasBody = r.method != "GET" && r.method != "HEAD";
        if (hasBody && !r.contentType.empty()) append("Content-Type: " + r.contentType);
        for (const auto& [name, value] : r.headers) append(name + ": " + value);
        // curl would otherwise wait for a "100 Continue" before sending larger bodies.
        if (hasBody) append("Expect:");
        if (m_headerList) curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headerList);
        return true;
    }

    // Reports what arrived since the last pump: the response once the body starts, progress.
    void reportProgress() {
        if (!active()) return;
        // Headers alone are not reported yet; a reply without a body has its response reported by
        // finish().
        if (!m_bodyStarted) return;
        reportResponse();
        // The response listener may have cancelled the job, hence the second check. Growth from
        // 4096 to 10000 bytes since the last pump gives one report of 10000.
        if (active() && m_body.size() != m_reported) {
            m_reported = m_body.size();
            deliverProgress(m_body.size(), contentLength());
        }
    }

    void finish(CURLcode code) {
        if (!active()) return;
        if (code != CURLE_OK) {
            // A reply broken off midway still had its status.
            if (m_bodyStarted) reportResponse();
            if (!active()) return;
            // onBody's refusal reaches here as a plain write error, so m_tooLarge is what tells it
            // from other failures.
            const bool tooLarge = m_tooLarge || code == CURLE_FILESIZE_EXCEEDED;
            deliverFail(code == CURLE_OPERATION_TIMEDOUT && !tooLarge ? TransportFailure::Timeout : TransportFailure::IO,
                        tooLarge ? "reply body larger than the transfer's limit" : curl_easy_strerror(code));
            return;
        }
        reportResponse();
        // deliver() skips reportProgress() for finished jobs, so the last bytes are counted here.
        // With no declared length, 5000 bytes are reported as 5000 of 5000 and not of 0.
        if (active() && m_body.size() != m_reported) {
            m_reported = m_body.size();
            deliverProgress(m_body.size(), std::max<uint64_t>(contentLength(), m_body.size()));
        }
        deliverComplete(std::move(m_body));
    }

    // Set by deliver() before it reports "open", so that a later pass does not report it again.
    bool m_opened = false;
    bool m_added = false;  // handed to curl (not waiting)

protected:
    // Also reached when the job has already left m_jobs; remove() then does nothing.
    void onCancel() override { m_owner.remove(*this); }

private:
    CurlTransport& m_owner;
    CURL* m_easy = nullptr;
    curl_slist* m_headerList = nullptr;
    std::string m_noProxy;
    std::string m_body;
    HeaderList m_headers;
    bool m_bodyStarted = false;
    bool m_tooLarge = false;
    bool m_responseReported = false;
    // Body size at the last progress report; equal to m_body.size() when there is nothing new to
    // tell.
    size_t m_reported = 0;

    void append(const std::string& line) { m_headerList = curl_slist_append(m_headerList, line.c_str()); }

    uint64_t contentLength() const {
        // curl gives -1 for an unknown length; that and a declared length of 0 both come back as
        // 0.
        curl_off_t length = -1;
        curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length > 0 ? static_cast<uint64_t>(length) : 0;
    }

    void reportResponse() {
        if (m_responseReported || !active()) return;
        // Set before the report goes out, so a listener that leads back here cannot cause a second
        // one.
        m_responseReported = true;
        TransportResponse response;
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        char* url = nullptr;
        curl_easy_getinfo(m_easy, CURLINFO_EFFECTIVE_URL, &url);
        // curl owns the string behind url, so it is copied into the response.
        response.url = url ? url : request().url;
        long redirects = 0;
        curl_easy_getinfo(m_easy, CURLINFO_REDIRECT_COUNT, &redirects);
        response.redirected = redirects > 0;
        response.headers = m_headers;
        deliverResponse(response);
    }

    // curl callbacks only buffer: reports go out after curl_multi_perform has returned, so a
    // listener may cancel or start transfers freely.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* job = static_cast<CurlJob*>(self);
        // A body of exactly the limit passes: with a limit of 100 and 90 bytes held, a piece of 10
        // is taken and one of 11 ends the transfer.
        if (job->m_body.size() + size * count > job->request().effectiveMaxBodyBytes()) {
            job->m_tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        job->m_body.append(data, size * count);
        job->m_bodyStarted = true;
        return size * count;
    }

    // Each request curl sends, the hops of a followed redirect included: the first one was
    // observed when its transport was picked, the hops are observed here.
    static int onRequest(void* self, char*, char*, int, int) {
        auto* job = static_cast<CurlJob*>(self);
        long redirects = 0;
        curl_easy_getinfo(job->m_easy, CURLINFO_REDIRECT_COUNT, &redirects);
        char* url = nullptr;
        if (redirects > 0 && curl_easy_getinfo(job->m_easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
            Transports::observed(url);
        return CURL_PREREQFUNC_OK;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* job = static_cast<CurlJob*>(self);
        // The data is not zero-terminated, so the view's length is the only bound.
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.substr(0, 5) == "HTTP/") {
            job->m_headers.clear();  // a new response (after a redirect or "100 Continue")
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
            // "Content-Type: text/html" is stored as "Content-Type" and "text/html"; the blank
            // line that ends the headers has no colon and is dropped.
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            // Repeated names, such as Set-Cookie, stay separate entries in order of arrival.
            job->m_headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        // Any other count would make curl end the transfer with an error.
        return size * count;
    }
};

CurlTransport::CurlTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    // Transfers in flight end here without a report: their owners are going with the process
    // state.
    abandonAll();
    if (m_watch.current())
        if (Runtime* rt = Runtime::existing()) rt->removePump(this);
    curl_multi_cleanup(m_multi);
    curl_global_cleanup();
}

CurlTransport& CurlTransport::instance() { return ProcessState::get<CurlTransport>(); }

bool CurlTransport::handles(std::string_view url) {
    std::string scheme = urlScheme(url);
    return scheme == "http" || scheme == "https";
}

void CurlTransport::abandonAll() {
    // The map is emptied before the cancels, so remove() finds nothing and neither lowers
    // m_active, already 0, nor starts another transfer. The local copy keeps the jobs alive
    // through the loop.
    auto jobs = std::move(m_jobs);
    m_jobs.clear();
    m_unopened.clear();
    m_waiting.clear();
    m_active = 0;
    for (auto& [easy, job] : jobs) {
        // Jobs still waiting were not given to curl and have no handle to take back.
        if (job->m_added) curl_multi_remove_handle(m_multi, easy);
        job->m_added = false;
        job->cancel();  // its onCancel finds it gone from m_jobs
    }
}

void CurlTransport::failLater(const std::shared_ptr<CurlJob>& job) {
    // Still reported later, like every outcome.
    Runtime::instance().post([job] {
        // "open" goes first, so the handler sees the usual order even for a transfer that did not
        // begin. The posted call holds the job until then.
        if (!job->m_opened) job->deliverOpen();
        job->deliverFail(TransportFailure::IO, "transfer could not be set up");
    });
}

void CurlTransport::startWaiting() {
    while (m_active < kMaxActive && !m_waiting.empty()) {
        std::shared_ptr<CurlJob> job = std::move(m_waiting.front());
        m_waiting.pop_front();
        // remove() does not search the queue, so a job cancelled while waiting stays in it and is
        // skipped here without using a slot.
        if (!job->active() || !m_jobs.count(job->easy())) continue;
        if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), job->easy()) != CURLM_OK) {
            // m_active has not been raised yet, so the slot stays free for the next job in the
            // queue.
            m_jobs.erase(job->easy());
            failLater(job);
            continue;
        }
        job->m_added = true;
        ++m_active;
    }
}

void CurlTransport::attachToRuntime() {
    if (!m_watch.renew()) return;
    // A new runtime: transfers started under the old one belong to objects of a finished test
    // (their listeners may point at freed memory), so they end here without a report.
    abandonAll();
    Runtime& rt = Runtime::instance();
    // Removing first keeps this pump from being registered twice.
    rt.removePump(this);
    rt.addPump(this);
}

std::shared_ptr<TransportJob> CurlTransport::start(TransportRequest request, TransportHandler* handler,
                                                   std::shared_ptr<void> keepAlive) {
    attachToRuntime();
    auto job = std::make_shared<CurlJob>(*this, std::move(request), handler, std::move(keepAlive));
    if (!job->setUp()) {
        failLater(job);
        return job;
    }
    // Must be recorded before startWaiting(), which drops jobs it cannot find in the map.
    m_jobs[job->easy()] = job;
    m_unopened.push_back(job);
    m_waiting.push_back(job);
    startWaiting();
    return job;
}

void CurlTransport::remove(CurlJob& job) {
    auto it = m_jobs.find(job.easy());
    // Already taken out by deliver() or abandonAll(), which did the bookkeeping themselves.
    if (it == m_jobs.end()) return;
    // A job that was only waiting holds no slot, so the count is left alone.
    if (job.m_added) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), job.easy());
        job.m_added = false;
        --m_active;
    }
    m_jobs.erase(it);  // the caller (TransportJob::cancel) keeps the job alive meanwhile
    startWaiting();
}

bool CurlTransport::deliver() {
    Runtime& rt = Runtime::instance();
    bool delivered = false;
    // "open" for transfers started since the last pump (never inside the call that started them).
    auto unopened = std::move(m_unopened);
    m_unopened.clear();
    for (auto& weak : unopened) {
        if (auto job = weak.lock(); job && job->active() && !job->m_opened) {
            job->m_opened = true;
            delivered = true;
            rt.guarded([&] { job->deliverOpen(); });
        }
    }

    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(m_multi), &running);

    // Collect first: listeners may add and remove handles while the reports go out.
    std::vector<std::pair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(m_multi), &left)) {
        // The result is copied because curl's message is no longer valid once its handle is
        // removed.
        if (msg->msg == CURLMSG_DONE) done.emplace_back(msg->easy_handle, msg->data.result);
    }
    std::vector<std::shared_ptr<CurlJob>> jobs;
    jobs.reserve(m_jobs.size());
    // Shared copies keep the jobs alive and the loop valid while listeners change m_jobs.
    for (auto& [easy, job] : m_jobs) jobs.push_back(job);
    for (auto& job : jobs) {
        if (!job->active()) continue;
        bool finished = false;
        for (auto& [easy, code] : done) finished = finished || easy == job->easy();
        // Left to finish(), which reports the last progress and the end together.
        if (finished) continue;
        rt.guarded([&] { job->reportProgress(); });
    }
    for (auto& [easy, code] : done) {
        auto it = m_jobs.find(easy);
        // A listener called earlier in this pass may have cancelled it.
        if (it == m_jobs.end()) continue;
        auto job = it->second;
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), easy);
        job->m_added = false;
        --m_active;
        // The job leaves curl and the map before its end is reported, so a listener that cancels
        // it changes no count, and one that starts a transfer finds the books in order. The local
        // pointer keeps the job alive.
        m_jobs.erase(it);
        startWaiting();
        delivered = true;
        // A transfer started by an "open" listener above can finish in this same pass, before its
        // own "open" was sent.
        if (!job->m_opened) {
            job->m_opened = true;
            rt.guarded([&] { job->deliverOpen(); });
        }
        CURLcode result = code;
        rt.guarded([&] { job->finish(result); });
        job->cancel();  // in case a listener's error left it half-reported
    }
    return delivered;
}

void CurlTransport::pump(double waitMs) {
    if (m_jobs.empty()) return;
    bool delivered = deliver();
    // After an open or an end the wait is skipped, so the runtime can go on at once; progress
    // alone does not count as delivered.
    if (delivered || waitMs <= 0 || m_jobs.empty()) return;
    int events = 0;
    // Sleeps until a socket is ready or the time is up, then the second pass handles what came. A
    // wait of 0.5 ms is cut to 0 and returns at once.
    curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, static_cast<int>(waitMs), &events);
    deliver();
}

}  // namespace platform
