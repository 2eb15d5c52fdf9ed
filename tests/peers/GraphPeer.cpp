/*
 * Imitates a social graph service with canned JSON, a generated picture and redirects for login
 * and dialogs. The constructor registers the routes through serve(), which looks for an override
 * of the path at each request before it runs the route's own handler. The JSON routes check a
 * token first, while the login and dialog routes turn the outcome chosen by the test into a
 * redirect, a page or a delay. Outcomes and overrides are shared with the server's thread and
 * guarded by m_mutex.
 */
#include "tests/peers/GraphPeer.hpp"

#include <cairo.h>

namespace peers {

using testsupport::HttpPeerReply;
using testsupport::HttpPeerRequest;

namespace {

HttpPeerReply json(std::string body, int status = 200) {
    HttpPeerReply r = HttpPeerReply::text(std::move(body), status);
    r.contentType = "application/json";
    return r;
}

HttpPeerReply redirect(const std::string& to) {
    HttpPeerReply r = HttpPeerReply::text("", 302);
    r.headers.emplace_back("Location", to);
    return r;
}

// The refusal is a JSON error with status 400, so a client has to read the body of a failed
// request to learn the reason.
HttpPeerReply badToken() {
    return json(R"({"error":{"message":"Invalid OAuth access token.","type":"OAuthException","code":190}})", 400);
}

// A 300 x 200 picture: a blue square in the middle of red margins, so the centred cut is all blue.
std::string picturePng() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200);
    cairo_t* cr = cairo_create(s);
    // Red is painted everywhere first and the blue drawn over it, from x = 50 to 250 at full
    // height. A centred 200 x 200 cut covers exactly that range.
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 50, 0, 200, 200);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string png;
    // Cairo hands over the PNG in pieces, so each call appends to the string passed as the
    // closure.
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(s);
    return png;
}

}  // namespace

GraphPeer::GraphPeer(int port) : m_http(testsupport::HttpPeer::Scheme::Http, port) {
    // The whole header has to match, the word before the token included; otherwise the caller gets
    // badToken().
    auto authorised = [](const HttpPeerRequest& r) {
        return r.header("Authorization") == std::string("OAuth ") + TOKEN;
    };
    auto graph = [this, authorised](const std::string& method, const std::string& path, std::string body) {
        // The stored handler outlives this constructor, so it takes authorised and body by value.
        serve(method, path, [authorised, body](const HttpPeerRequest& r) {
            return authorised(r) ? json(body) : badToken();
        });
    };
    graph("GET", "/me", meJson());
    graph("GET", "/me/invitable_friends", invitableFriendsJson());
    graph("GET", "/me/friends", appUsersJson());
    graph("GET", "/me/statuses", R"({"data":[{"id":"s1"}]})");
    graph("POST", "/me/feed", R"({"id":"7300519_77"})");
    graph("POST", "/coffee/feed", R"({"id":"coffee_78"})");
    // The same users as under /me/friends, but wrapped in an object as "data" instead of a bare
    // array.
    graph("GET", std::string("/") + APP_ID, std::string(R"({"data":)") + appUsersJson() + "}");
    // This call identifies the application and not a user: the expected access_token is the id and
    // the secret joined by '|', read from a parameter and not from the Authorization header.
    serve("POST", std::string("/") + APP_ID + "/achievements", [](const HttpPeerRequest& r) {
        return r.param("access_token") == std::string(APP_ID) + "|" + APP_SECRET ? json(R"({"success":true})")
                                                                                 : badToken();
    });
    // Drawn once here; each of the two handlers keeps a copy of the bytes.
    const std::string png = picturePng();
    for (const char* path : {"/7300519/picture", "/proxy/picture.png"}) {
        serve("GET", path, [png](const HttpPeerRequest&) {
            HttpPeerReply r = HttpPeerReply::text(png);
            r.contentType = "image/png";
            return r;
        });
    }
    serve("GET", "/dialog/oauth", [this](const HttpPeerRequest& r) {
        std::lock_guard lock(m_mutex);
        return redirectFor(m_login, r, false);
    });
    for (const char* path : {"/dialog/apprequests", "/dialog/feed", "/dialog/friends"}) {
        serve("GET", path, [this](const HttpPeerRequest& r) {
            std::lock_guard lock(m_mutex);
            return redirectFor(m_dialog, r, true);
        });
    }
    for (const char* path : {"/connect/login_success.html", "/connect/login_failure.html", "/"})
        serve("GET", path, [](const HttpPeerRequest&) { return HttpPeerReply::text("<html></html>"); });
    // A slash is added to next, so when next is this peer's base() the redirect leads to the "/"
    // route above.
    serve("GET", "/logout.php", [](const HttpPeerRequest& r) { return redirect(r.param("next") + "/"); });
}

// Stops the server before the members its handlers use are destroyed.
GraphPeer::~GraphPeer() { m_http.stop(); }

std::string GraphPeer::base() const { return "http://127.0.0.1:" + std::to_string(port()); }

std::string GraphPeer::meJson() {
    return R"({"id":"7300519","name":"Ada Quill","first_name":"Ada","last_name":"Quill","email":"ada.quill@example.org",)"
           R"("gender":"female","birthday":"12/10/1980","locale":"en_GB","link":"http://example.org/ada"})";
}

std::string GraphPeer::invitableFriendsJson() {
    // The entries differ in installed: true, the text "true", false and absent. Their names mix
    // upper and lower case and are not in alphabetical order.
    return R"({"data":[{"name":"bea","installed":true},{"name":"Zoe","installed":"true"},)"
           R"({"name":"Al","installed":false},{"name":"cy"}]})";
}

std::string GraphPeer::appUsersJson() { return R"([{"name":"Zoe","installed":true},{"name":"Bo","installed":true}])"; }

void GraphPeer::setLoginOutcome(Outcome outcome) {
    std::lock_guard lock(m_mutex);
    m_login = outcome;
}

void GraphPeer::setDialogOutcome(Outcome outcome) {
    std::lock_guard lock(m_mutex);
    m_dialog = outcome;
}

void GraphPeer::override(const std::string& path, HttpPeerReply reply) {
    std::lock_guard lock(m_mutex);
    // Keyed by path alone, so it replaces the answer for every method on that path and skips the
    // token check. A second call for the same path replaces the first.
    m_overrides[path] = std::move(reply);
}

void GraphPeer::clearOverrides() {
    std::lock_guard lock(m_mutex);
    m_overrides.clear();
}

std::vector<HttpPeerRequest> GraphPeer::requests(const std::string& path) const {
    std::vector<HttpPeerRequest> out;
    for (auto& r : m_http.requests())
        if (r.path == path) out.push_back(r);
    return out;
}

void GraphPeer::serve(const std::string& method, const std::string& path,
                      std::function<HttpPeerReply(const HttpPeerRequest&)> handler) {
    m_http.route(method, path, [this, path, handler](const HttpPeerRequest& r) {
        {
            std::lock_guard lock(m_mutex);
            auto it = m_overrides.find(path);
            // The reply is copied out before the lock is released, so a clearOverrides() at the
            // same moment cannot pull it away.
            if (it != m_overrides.end()) return it->second;
        }
        // Runs unlocked because the login and dialog handlers lock m_mutex themselves, and locking
        // a std::mutex twice on one thread would deadlock.
        return handler(r);
    });
}

HttpPeerReply GraphPeer::redirectFor(Outcome outcome, const HttpPeerRequest& r, bool dialog) const {
    const std::string success = r.param("redirect_uri");
    const std::string fail = base() + "/connect/login_failure.html";
    switch (outcome) {
        case Outcome::Success:
            // A dialog returns its result in the query: request is 77 and to decodes to
            // "2002,2003". The value of to ends at the '#', so the trailing fragment is not part
            // of it.
            if (dialog) return redirect(success + "?request=77&to=2002%2C2003#_=_");
            // A login returns the token behind '#'. A fragment is not sent when the redirect is
            // followed, so the client has to read it from the Location itself.
            return redirect(success + "#access_token=" + TOKEN + "&uid=" + USER_ID);
        // A refusal leads to this peer's own failure page, not to redirect_uri.
        case Outcome::Refuse: return redirect(fail + "?error_reason=user_denied&error=access_denied");
        case Outcome::Page: return HttpPeerReply::text("<html>a page inside the dialog</html>");
        // The answer is held back for 20 seconds, so the client sees a request that stays pending.
        case Outcome::Stall: {
            HttpPeerReply stall = HttpPeerReply::text("<html></html>");
            stall.stallMs = 20000;
            return stall;
        }
    }
    // Catches an Outcome value that no case above handles.
    return HttpPeerReply::text("", 500);
}

}  // namespace peers
