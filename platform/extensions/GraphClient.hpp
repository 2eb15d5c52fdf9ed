#pragma once
// A stand-in for the Facebook Graph API client library, whose three clients (MobileGraphClient,
// DesktopGraphClient, BrowserGraphClient) share this interface. It speaks real HTTP to the Graph
// host (GRAPH_URL) and drives the OAuth page (OAUTH_URL) in a web view, reading the outcome from
// the address the page redirects to: one of the library's redirect addresses, each a setting.
//
// Every answer is a pair (a success Value or undefined, a failure Value or undefined), delivered
// later, on the loop. A failure object holds only `message`, `type` and `code` (Graph's error
// fields), never a request address or a token. The token goes to the Graph host in the
// Authorization header, never in a URL; every query value is URL-encoded; nothing is logged.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ProcessState.hpp"
#include "platform/core/Value.hpp"

namespace platform {

class WebView;

// The initial values of GraphClient's process-wide fields.
struct GraphClientSettings {
    String GRAPH_URL = u"https://graph.facebook.com";
    String OAUTH_URL = u"https://www.facebook.com/dialog/oauth";
    // The base of the browser client's dialogs (ui).
    String UI_URL = u"https://www.facebook.com/dialog";
    String LOGIN_SUCCESS_URL = u"http://www.facebook.com/connect/login_success.html";
    String LOGIN_SUCCESS_SECURE_URL = u"https://www.facebook.com/connect/login_success.html";
    String LOGIN_FAIL_URL = u"http://www.facebook.com/connect/login_failure.html";
    String LOGIN_FAIL_SECURE_URL = u"https://www.facebook.com/connect/login_failure.html";
};

class GraphClient : public std::enable_shared_from_this<GraphClient> {
public:
    using Handler = std::function<void(const Value& success, const Value& fail)>;

    static inline ProcessFields<GraphClientSettings> s_settings;
    static inline String& GRAPH_URL = s_settings->GRAPH_URL;
    static inline String& OAUTH_URL = s_settings->OAUTH_URL;
    static inline String& UI_URL = s_settings->UI_URL;
    static inline String& LOGIN_SUCCESS_URL = s_settings->LOGIN_SUCCESS_URL;
    static inline String& LOGIN_SUCCESS_SECURE_URL = s_settings->LOGIN_SUCCESS_SECURE_URL;
    static inline String& LOGIN_FAIL_URL = s_settings->LOGIN_FAIL_URL;
    static inline String& LOGIN_FAIL_SECURE_URL = s_settings->LOGIN_FAIL_SECURE_URL;

    virtual ~GraphClient();

    // A Graph request; params go in the query (GET) or the form body (other methods). A list
    // reply ({data: [...]}) answers with the list itself. Redirects are not followed: a 3xx
    // answers as a failure, whatever its body (the OAuth and dialog pages follow theirs).
    void api(const String& path, Handler handler, const Value& params = {}, const String& method = u"GET");
    // The picture address of a user, size "small" or "large".
    String getImageUrl(const String& uid, const String& size = u"small") const;
    // Asks for more permissions on the OAuth page, in the given view or one of its own.
    void requestExtendedPermissions(Handler handler, const std::vector<String>& permissions,
                                    std::shared_ptr<WebView> view = nullptr);
    // Ends the session; the answer is true.
    void logout(Handler handler);
    // {accessToken, uid} of the current login, undefined without one.
    Value getSession() const { return m_session; }
    // Holds a login's session ({accessToken, uid}) given by another client of the library.
    void useSession(const Value& session);

    // Whole-transfer time-out of its requests and page loads.
    double timeoutMs = 30000;

    // A Graph reply as its answer pair: a JSON object or list with a 2xx status succeeds (a
    // list reply {data: [...]} as the list itself); a 3xx fails as a redirect; anything else
    // fails with Graph's error fields when the body has them.
    static std::pair<Value, Value> readReply(int status, std::string_view body);
    // The variables of a redirect address: its query and its fragment ("#_=_" dropped), decoded
    // tolerantly (a bad escape stays as written, a pair without "=" has an empty value).
    static Value addressVariables(StringView address);
    // "a=1&b=x%20y" as an object of texts, decoded tolerantly ("+" is a space); never throws.
    static Value decodeVariables(StringView query);
    // Whether the address is the success (or fail) redirect address, plain or secure.
    static bool isSuccessAddress(StringView address);
    static bool isFailAddress(StringView address);

protected:
    String m_appId;
    Value m_session;

    // init: with a token, the token is checked on "/me" (with the fields, when given) and the
    // session held; withoutTokenSucceeds says what init answers without one.
    void initClient(const String& appId, Handler handler, const Value& token, const String& fields,
                    bool withoutTokenSucceeds);
    // The OAuth page in the view (or a hidden one of its own).
    void loginFlow(Handler handler, const std::vector<String>& permissions, std::shared_ptr<WebView> view,
                   const String& display, bool reRequest);
    // Loads the address in the view and answers at the first success or fail address (or a
    // page error) with the address's variables; the view is disposed then.
    void runFlow(const String& address, std::shared_ptr<WebView> view, Handler handler);
    void answerLater(Handler handler, Value success, Value fail);
    static Value failure(StringView message, StringView type, double code = 0);
};

}  // namespace platform
