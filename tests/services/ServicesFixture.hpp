#pragma once
// The local services in-process on an ephemeral port of 127.0.0.1, reached over real HTTP.
#include "services/LocalServices.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct HttpReply {
    int status = 0;  // 0: no answer
    std::string body;
    nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
};

// Writes dir/translate.sh, a translation program that does what its text (one word) says:
// "flood" writes 100 MB; "detach", "hold" and "daemon" leave a process running in a session of
// their own (holding the output open for "hold", started from a passing subshell for "daemon")
// and answer "done"; "hang" does that and then never ends. Those processes are noted in dir/pids.
std::string writeUnrulyTranslator(const std::filesystem::path& dir);
// The processes noted in dir/pids that are still there; the file is emptied.
std::vector<pid_t> stillRunning(const std::filesystem::path& dir);

// A client on a bare socket of 127.0.0.1, for what an HTTP library would not send.
class RawClient {
public:
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_fd >= 0; }
    bool send(const std::string& bytes);  // false once the service no longer takes any
    // The next response (status 0 when none came whole within the wait).
    HttpReply response(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // Whether the service closes the connection within the wait; what it still sends before
    // that is kept in unread().
    bool closedWithin(std::chrono::milliseconds wait = std::chrono::seconds(5));
    const std::string& unread() const { return m_buffer; }

private:
    int m_fd = -1;
    std::string m_buffer;
    bool m_closed = false;
    bool readMore(std::chrono::steady_clock::time_point until);  // false: closed or timed out
};

class ServicesFixture : public ::testing::Test {
public:
    void SetUp() override;

    services::LocalServices& svc() { return *m_services; }
    // The app's envelope around an action, with the default credentials.
    static nlohmann::json envelope(const std::string& action, nlohmann::json params = nlohmann::json::object());
    HttpReply post(const std::string& body, int port = 0);
    HttpReply call(const std::string& action, nlohmann::json params = nlohmann::json::object());
    HttpReply get(const std::string& path, const std::multimap<std::string, std::string>& query = {}, int port = 0);
    HttpReply head(const std::string& path);

protected:
    // Settings of the services SetUp starts; the built-in values unless a test changes them.
    services::ServiceSettings m_settings;
    services::HttpServer::Limits m_limits = services::LocalServices::serverLimits();

private:
    std::unique_ptr<services::LocalServices> m_services;
};
