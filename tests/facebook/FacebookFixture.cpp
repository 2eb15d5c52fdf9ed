/*
 * Sets up the common ground of the Facebook tests: it captures trace lines, searches them, and
 * aims every Facebook address at a local peer. When a test ends, the captured lines are searched
 * for tokens and personal data, so each test also checks that nothing of the kind was written out.
 * The peer variant adds an observer that fails the test if an HTTP request goes to another host.
 * The peer must exist before the addresses are set, because they are built from its base URL.
 */
#include "tests/facebook/FacebookFixture.hpp"

#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "pimora/facebookAPI/proxy/UserProxy.hpp"
#include "pimora/facebookAPI/windows/DialogWindow.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/extensions/GraphClient.hpp"
#include "platform/net/Transports.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/system/Trace.hpp"

namespace facebooktest {

using platform::String;

void FacebookTest::configure() {
    // The sink captures this fixture, so it may only be called while the fixture is alive.
    platform::Trace::setSink([this](const String& line) { lines.push_back(line); });
}

void FacebookTest::TearDown() {
    // The list mixes credentials, details of the test user and names of query parameters. The last
    // kind catches a full URL written to a line even when the values in it are unknown.
    for (const char* secret : {peers::GraphPeer::TOKEN, peers::GraphPeer::APP_SECRET, peers::GraphPeer::USER_ID,
                               "fake-native-token", "Ada", "Quill", "ada.quill", "female", "12/10/1980",
                               "access_token=", "?fields=", "client_id="})
        EXPECT_EQ(lineCount(platform::S(secret)), 0u) << "a line carries " << secret;
    RuntimeFixture::TearDown();
}

size_t FacebookTest::lineCount(platform::StringView text) const {
    size_t n = 0;
    // Lines are counted, not occurrences: a line holding the text twice counts once. A line found
    // in both lists counts twice.
    for (const auto* list : {&lines, &logLines})
        for (const String& line : *list) n += line.find(text) != String::npos ? 1 : 0;
    return n;
}

std::function<void(const String&)> FacebookTest::printout() {
    return [this](const String& line) { lines.push_back(line); };
}

bool FacebookTest::waitFor(const std::function<bool()>& cond, double maxMs) {
    // The same figure serves as both of the limits that runUntil takes.
    return rt().runUntil(cond, maxMs, maxMs);
}

void FacebookPeerTest::SetUp() {
    FacebookTest::SetUp();
    peer = std::make_unique<peers::GraphPeer>();
    const String b = base();
    using platform::GraphClient;
    GraphClient::GRAPH_URL = b;
    GraphClient::OAUTH_URL = b + u"/dialog/oauth";
    GraphClient::UI_URL = b + u"/dialog";
    GraphClient::LOGIN_SUCCESS_URL = b + u"/connect/login_success.html";
    GraphClient::LOGIN_SUCCESS_SECURE_URL = u"https" + b.substr(4) + u"/connect/login_success.html";
    GraphClient::LOGIN_FAIL_URL = b + u"/connect/login_failure.html";
    GraphClient::LOGIN_FAIL_SECURE_URL = u"https" + b.substr(4) + u"/connect/login_failure.html";
    pimora::FacebookSettings::GRAPH_URL = b;
    pimora::FacebookSettings::MOBILE_SITE_URL = b;
    pimora::FacebookSettings::TIMEOUT_MS = 1500;
    pimora::DialogWindow::FACEBOOK_DIALOG_URL = b + u"/dialog";
    pimora::UserProxy::PHOTO_URL = b + u"/proxy/picture.png";
    // The closing slash makes the prefix test exact. Without it a peer on port 80 would also match
    // an address on port 8080.
    const std::string local = peer->base() + "/";
    platform::Transports::observe([local](std::string_view url) {
        const std::string scheme = platform::urlScheme(url);
        // Other schemes are let through, since only HTTP requests could reach a foreign host here.
        // The failure text leaves the query out, as it may carry a token.
        if ((scheme == "http" || scheme == "https") && url.substr(0, local.size()) != local)
            ADD_FAILURE() << "a request to another host: " << platform::urlWithoutQuery(url);
    });
}

void FacebookPeerTest::TearDown() {
    // The observer is removed first, so it does not stay active for later tests. The peer is
    // released last and is still there while the base TearDown runs.
    platform::Transports::observe(nullptr);
    FacebookTest::TearDown();
    peer.reset();
}

String FacebookPeerTest::base() const { return platform::S(peer->base()); }

}  // namespace facebooktest
