/*
 * Talks to the Graph host over HTTP and runs the OAuth page in a web view, giving each outcome as
 * a success and failure pair. api() builds a request, adds the token of m_session and has
 * readReply() sort the reply. loginFlow() builds the OAuth address and leaves it to runFlow(),
 * which watches the view until its address is a success or fail address, then reads the variables
 * from it. Login, initClient() and useSession() fill m_session, which later requests rely on. The
 * client must be owned by a shared_ptr, since pending answers refer to it weakly.
 */
#include "platform/extensions/GraphClient.hpp"

#include "platform/core/Json.hpp"
#include "platform/core/Number.hpp"
#include "platform/extensions/WebView.hpp"
#include "platform/net/HttpFetch.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/net/URLVariables.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

// Undefined members are left out instead of being sent as text; params that are not an object give
// no variables.
URLVariables variablesOf(const Value& params) {
    URLVariables vars;
    if (params.isObject())
        for (const auto& [key, value] : params.asObject().members())
            if (!value.isUndefined()) vars.set(key, value.toString());
    return vars;
}

}  // namespace

GraphClient::~GraphClient() = default;

Value GraphClient::failure(StringView message, StringView type, double code) {
    return Value::object({{u"message", String(message)}, {u"type", String(type)}, {u"code", code}});
}

// Posting keeps the handler from running inside the caller's own call. If the client is gone by
// then, the answer is dropped.
void GraphClient::answerLater(Handler handler, Value success, Value fail) {
    std::weak_ptr<GraphClient> weak = weak_from_this();
    Runtime::instance().post([weak, handler = std::move(handler), success, fail] {
        if (weak.lock() && handler) handler(success, fail);
    });
}

std::pair<Value, Value> GraphClient::readReply(int status, std::string_view body) {
    // Graph requests do not follow redirects: the place a redirect names is not the Graph host
    // this client was given, so whatever the reply carries is not an answer.
    if (status >= 300 && status < 400) return {Value(), failure(u"The request was redirected.", u"http", status)};
    // Parsed before the status is judged, so a 404 with an HTML body fails with type parse and
    // code 404, not with type http.
    Value parsed;
    try {
        parsed = parseJson(body);
    } catch (...) {
        return {Value(), failure(u"The reply could not be read.", u"parse", status)};
    }
    // A 2xx reply that is a bare JSON value, such as true, is refused as well, with its HTTP
    // status as the code.
    if (status < 200 || status >= 300 || !(parsed.isObject() || parsed.isArray())) {
        Value error = parsed.isObject() ? parsed.get(u"error") : Value();
        // Without an error object the code is the HTTP status; with one, it is the code from
        // Graph's own error.
        if (!error.isObject()) return {Value(), failure(u"The request was refused.", u"http", status)};
        Value message = error.get(u"message");
        Value type = error.get(u"type");
        return {Value(), failure(message.isString() ? message.asString() : String(u"The request was refused."),
                                 type.isString() ? type.asString() : String(), error.get(u"code").toNumber())};
    }
    // With status 200, {"data":[1,2]} answers [1,2] and drops any sibling members, while
    // {"id":"4"} answers as the whole object.
    Value data = parsed.isObject() ? parsed.get(u"data") : Value();
    return {data.isArray() ? data : parsed, Value()};
}

void GraphClient::api(const String& path, Handler handler, const Value& params, const String& method) {
    TransportRequest request;
    URLVariables vars = variablesOf(params);
    std::string url = toUtf8(GRAPH_URL + path);
    // Only these two spellings put the params in the address; any other method text is sent as a
    // POST with a form body.
    if (method == u"GET" || method == u"get") {
        if (!vars.empty()) url = appendQuery(url, toUtf8(vars.toString()));
    } else {
        request.method = "POST";
        request.body = toUtf8(vars.toString());
        request.contentType = "application/x-www-form-urlencoded";
    }
    request.url = url;
    request.timeoutMs = timeoutMs;
    // Leaves a 3xx for readReply() to see and turn into a failure.
    request.followRedirects = false;
    if (m_session.isObject() && m_session.get(u"accessToken").isString())
        request.headers.emplace_back("Authorization", "OAuth " + toUtf8(m_session.get(u"accessToken").asString()));
    std::weak_ptr<GraphClient> weak = weak_from_this();
    HttpFetch::start(std::move(request), [weak, handler](const HttpFetch::Reply& reply) {
        // A pending request does not keep the client alive, and its handler is not called once the
        // client is gone. The lock lasts until the handler returns, which initClient() needs
        // because its handler uses this.
        auto self = weak.lock();
        if (!self) return;
        if (!handler) return;
        // No HTTP reply came, so the code stays at its default of 0.
        if (!reply.ok) {
            handler(Value(), reply.failure == TransportFailure::Timeout ? failure(u"The request timed out.", u"transport")
                                                                          : failure(u"The request failed.", u"transport"));
            return;
        }
        auto [success, fail] = readReply(reply.status, reply.body);
        handler(success, fail);
    });
}

// Builds the address without making a request. For uid 4 and the default size it ends in
// /4/picture?type=small; the uid is encoded so that a slash in it cannot add a path segment.
String GraphClient::getImageUrl(const String& uid, const String& size) const {
    URLVariables vars;
    vars.set(u"type", size);
    return GRAPH_URL + u"/" + Number::encodeURIComponent(uid) + u"/picture?" + vars.toString();
}

void GraphClient::initClient(const String& appId, Handler handler, const Value& token, const String& fields,
                             bool withoutTokenSucceeds) {
    m_appId = appId;
    // An empty or non-text token sends no request, and a session already held stays as it is.
    if (!token.isString() || token.asString().empty()) {
        if (withoutTokenSucceeds)
            answerLater(std::move(handler), Value::object(), Value());
        else
            answerLater(std::move(handler), Value(), failure(u"No session is held.", u"session"));
        return;
    }
    // The session must be in place before api(), which takes the token from it. It has no uid
    // until /me answers, and it is cleared again if that check fails.
    m_session = Value::object({{u"accessToken", token}});
    Value params = Value::object();
    if (!fields.empty()) params.set(u"fields", fields);
    api(u"/me",
        [this, handler](const Value& me, const Value& fail) {
            if (me.isObject()) {
                m_session.set(u"uid", me.get(u"id"));
                if (handler) handler(Value::object({{u"user", me}, {u"accessToken", m_session.get(u"accessToken")}}), Value());
            } else {
                m_session = Value();
                if (handler) handler(Value(), fail);
            }
        },
        params);
}

void GraphClient::loginFlow(Handler handler, const std::vector<String>& permissions, std::shared_ptr<WebView> view,
                            const String& display, bool reRequest) {
    URLVariables vars;
    vars.set(u"client_id", m_appId);
    vars.set(u"redirect_uri", LOGIN_SUCCESS_URL);
    vars.set(u"response_type", u"token");
    // The permissions travel as one comma-separated scope, such as email,user_friends.
    vars.set(u"scope", join(permissions, u","));
    if (!display.empty()) vars.set(u"display", display);
    if (reRequest) vars.set(u"auth_type", u"rerequest");
    if (!view) view = WebView::create();
    runFlow(OAUTH_URL + u"?" + vars.toString(), view, [this, handler](const Value& vars, const Value& fail) {
        // Reaching the success address is not enough: without an access_token in it the login
        // counts as refused. No failure came along in that case, so one is made below.
        if (vars.isObject() && vars.get(u"access_token").isString()) {
            m_session = Value::object({{u"accessToken", vars.get(u"access_token")}, {u"uid", vars.get(u"uid")}});
            if (handler) handler(Value::object({{u"uid", vars.get(u"uid")}, {u"accessToken", vars.get(u"access_token")}}), Value());
        } else if (handler) {
            handler(Value(), fail.isNullish() ? failure(u"The login was refused.", u"login") : fail);
        }
    });
}

void GraphClient::requestExtendedPermissions(Handler handler, const std::vector<String>& permissions,
                                             std::shared_ptr<WebView> view) {
    loginFlow(std::move(handler), permissions, std::move(view), u"touch", true);
}

void GraphClient::runFlow(const String& address, std::shared_ptr<WebView> view, Handler handler) {
    view->timeoutMs = timeoutMs;
    // The listener holds the view until the page has answered, then lets it go (no cycle).
    auto held = std::make_shared<std::shared_ptr<WebView>>(view);
    // The three listeners are copies sharing one held pointer. The first deciding event empties
    // it, and later events find it null and return, so the handler runs once.
    auto watch = [held, handler](Event& e) {
        std::shared_ptr<WebView> view = *held;
        if (!view) return;
        const String location = view->location();
        const bool success = isSuccessAddress(location);
        const bool fail = isFailAddress(location);
        // Pages on the way, such as the login form, match neither address and are passed over. A
        // page error ends the flow wherever the view is.
        if (!success && !fail && e.type() != WebView::ERROR) return;
        // Emptied before dispose(), so an event raised while the view closes cannot answer a
        // second time.
        held->reset();
        // The library closes the view it worked in once the page has answered.
        try {
            view->dispose();
        } catch (...) {
        }
        // Reads the copy of the address taken earlier, as the view has been disposed by now.
        Value vars = addressVariables(location);
        if (success)
            handler(vars, Value());
        else
            handler(Value(), failure(vars.get(u"error_reason").isString() ? vars.get(u"error_reason").asString()
                                                                         : String(u"error"),
                                     u"login"));
    };
    // The listeners are added before loading, so no event of the first page is missed.
    for (const char16_t* type : {WebView::COMPLETE, WebView::LOCATION_CHANGE, WebView::ERROR})
        view->addEventListener(type, watch);
    view->loadURL(address);
}

// Takes over just the two known fields, without checking the token with Graph. A value without a
// text accessToken is ignored and the current session stays.
void GraphClient::useSession(const Value& session) {
    if (session.isObject() && session.get(u"accessToken").isString())
        m_session = Value::object({{u"accessToken", session.get(u"accessToken")}, {u"uid", session.get(u"uid")}});
}

// Forgets the session locally; no request is sent to Graph.
void GraphClient::logout(Handler handler) {
    m_session = Value();
    answerLater(std::move(handler), Value(true), Value());
}

// Splits first and decodes afterwards, so an encoded & or = stays inside its value. Only the first
// = divides a pair: a=1&b=x%20y&c&d=e=f gives a as 1, b as "x y", c as empty and d as e=f.
Value GraphClient::decodeVariables(StringView query) {
    Value vars = Value::object();
    for (const String& pair : split(query, u"&")) {
        if (pair.empty()) continue;
        long eq = indexOf(pair, u"=");
        String key = eq < 0 ? pair : substring(pair, 0, eq);
        String value = eq < 0 ? String() : substring(pair, eq + 1);
        vars.set(fromUtf8(percentDecode(toUtf8(key), true)), fromUtf8(percentDecode(toUtf8(value), true)));
    }
    return vars;
}

Value GraphClient::addressVariables(StringView address) {
    String text(address);
    // Left in, this tail would be read as a variable named _ with the value _.
    long tail = lastIndexOf(text, u"#_=_");
    if (tail >= 0) text = substring(text, 0, tail);
    Value vars = Value::object();
    long q = indexOf(text, u"?");
    long h = indexOf(text, u"#");
    // A question mark after the # belongs to the fragment and starts no query. The large end index
    // stands for the rest of the text when there is no fragment.
    if (q >= 0 && (h < 0 || q < h)) {
        Value query = decodeVariables(substring(text, q + 1, h < 0 ? 0x7fffffff : h));
        for (const auto& [k, v] : query.asObject().members()) vars.set(k, v);
    }
    // Set after the query, so the fragment's value wins when both carry the same name.
    if (h >= 0) {
        Value fragment = decodeVariables(substring(text, h + 1));
        for (const auto& [k, v] : fragment.asObject().members()) vars.set(k, v);
    }
    return vars;
}

// A prefix test, because the page appends its variables to the redirect address. An empty setting
// is skipped, since every address starts with an empty text and would match.
bool GraphClient::isSuccessAddress(StringView address) {
    return (!LOGIN_SUCCESS_URL.empty() && startsWith(address, LOGIN_SUCCESS_URL)) ||
           (!LOGIN_SUCCESS_SECURE_URL.empty() && startsWith(address, LOGIN_SUCCESS_SECURE_URL));
}

bool GraphClient::isFailAddress(StringView address) {
    return (!LOGIN_FAIL_URL.empty() && startsWith(address, LOGIN_FAIL_URL)) ||
           (!LOGIN_FAIL_SECURE_URL.empty() && startsWith(address, LOGIN_FAIL_SECURE_URL));
}

}  // namespace platform
