#pragma once
// A local stand-in for Facebook's hosts, all on one HTTP port of 127.0.0.1: the Graph API ("/me",
// friends, app users, statuses, posts, another app's friends, achievements, pictures), the OAuth
// and web dialogs ("/dialog/..."), which answer by redirecting to the redirect addresses, the
// redirect pages themselves ("/connect/...") and the mobile site (its logout page and root). It
// knows one user with one token; any other token gets Graph's error (code 190). Each route can be
// told to fail, stall or send garbage. Every request is recorded; nothing is logged.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/HttpPeer.hpp"

namespace peers {

class GraphPeer {
public:
    static constexpr const char* TOKEN = "peer-token-4b1d";
    static constexpr const char* USER_ID = "7300519";
    static constexpr const char* APP_ID = "424242";
    static constexpr const char* APP_SECRET = "s3cr&t";
    // How the OAuth page and the web dialogs answer.
    enum class Outcome { Success, Refuse, Page, Stall };

    explicit GraphPeer(int port = 0);
    ~GraphPeer();

    int port() const { return m_http.port(); }
    // "http://127.0.0.1:<port>"
    std::string base() const;
    // The user's own object and the friends lists, as JSON.
    static std::string meJson();
    static std::string invitableFriendsJson();
    static std::string appUsersJson();

    void setLoginOutcome(Outcome outcome);
    void setDialogOutcome(Outcome outcome);
    // Replaces what the path answers (any method) until cleared.
    void override(const std::string& path, testsupport::HttpPeerReply reply);
    void clearOverrides();

    std::vector<testsupport::HttpPeerRequest> requests() const { return m_http.requests(); }
    // The requests of one path, in order.
    std::vector<testsupport::HttpPeerRequest> requests(const std::string& path) const;
    void stop() { m_http.stop(); }

private:
    testsupport::HttpPeer m_http;
    mutable std::mutex m_mutex;
    Outcome m_login = Outcome::Success;
    Outcome m_dialog = Outcome::Success;
    std::map<std::string, testsupport::HttpPeerReply> m_overrides;

    void serve(const std::string& method, const std::string& path,
               std::function<testsupport::HttpPeerReply(const testsupport::HttpPeerRequest&)> handler);
    testsupport::HttpPeerReply redirectFor(Outcome outcome, const testsupport::HttpPeerRequest& r, bool dialog) const;
};

}  // namespace peers
