/*
 * Plays the native side of the Facebook extension from scripted settings. call() turns the
 * arguments back into script values, records them, and then either returns a value at once or
 * emits an event chosen by the matching Answer field. emit() writes the fields as JSON text, the
 * form that FacebookExtension::onStatus parses. Settings are read at the time of the call, so a
 * test sets them before making the request.
 */
#include "platform/extensions/FakeFacebookExtension.hpp"

#include "platform/core/Json.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/extensions/FacebookExtension.hpp"
#include "platform/extensions/FacebookExtensionEvent.hpp"

namespace platform {

using E = FacebookExtensionEvent;

namespace {

// The script side passes records and lists as JSON text; texts that are not JSON stay texts.
Value unwire(const ExtensionValue& v) {
    // Undoes wire() for records, lists and quoted texts: "Hi" in JSON quotes comes back as Hi. A
    // wired number or Boolean stays a text, since 5 or true starts with none of the three
    // characters tested for. Text that starts like JSON but does not parse, such as [x, is kept as
    // written.
    switch (v.kind()) {
        case ExtensionValue::Kind::None: return Value();
        case ExtensionValue::Kind::Boolean: return Value(v.toBoolean());
        case ExtensionValue::Kind::Integer:
        case ExtensionValue::Kind::Number: return Value(v.toNumber());
        case ExtensionValue::Kind::Text: {
            String t = v.toText();
            if (!t.empty() && (t[0] == u'{' || t[0] == u'[' || t[0] == u'"')) {
                try {
                    return parseJson(t);
                } catch (...) {
                }
            }
            return Value(t);
        }
        default: return Value();
    }
}

}  // namespace

std::shared_ptr<FakeFacebookExtension> FakeFacebookExtension::install() {
    auto fake = std::make_shared<FakeFacebookExtension>();
    // The test and the registry are given the same object, so the test can change its answers
    // after installing it.
    ExtensionRegistry::registerExtension(FacebookExtension::EXTENSION_ID, fake);
    return fake;
}

void FakeFacebookExtension::emit(StringView type, const Value& fields, double delayMs) {
    emitStatus(String(type), stringifyJson(fields), delayMs);
}

// Both messages carry errorMessage. Silent matches none of the tests, so the login request then
// stays unanswered.
void FakeFacebookExtension::answerLoginFailure(Answer answer) {
    Value fields = Value::object({{u"errorMessage", errorMessage},
                                  {u"shouldNotifyUser", false},
                                  {u"userErrorMessage", errorMessage}});
    if (answer == Answer::Cancel) emit(E::LOGIN_CANCELLED, fields);
    if (answer == Answer::Fail) emit(E::LOGIN_FAILED, fields);
    if (answer == Answer::LogOut) emit(E::LOGGED_OUT, fields);
}

ExtensionValue FakeFacebookExtension::call(const String& fn, const std::vector<ExtensionValue>& args) {
    std::vector<Value> values;
    for (const ExtensionValue& a : args) values.push_back(unwire(a));
    // Recorded before the name is looked at, so calls this class does not answer can be counted
    // too.
    m_calls.emplace_back(fn, values);
    Value failure = Value::object({{u"errorMessage", errorMessage}});

    if (fn == u"isFacebookAvailable") return facebookAvailable;
    if (fn == u"isAuthenticated") return authenticated;
    // The token shows only while logged in, but the expiry below is returned whatever the login
    // state.
    if (fn == u"accessToken") return authenticated ? token : String();
    if (fn == u"accessTokenExpiry") return tokenExpiryMs;
    if (fn == u"authenticateWithReadPermissions") {
        if (loginAnswer == Answer::Succeed) {
            // Set before the event, so a LOGGED_IN listener that asks isAuthenticated() gets true.
            // The other answers leave the flag as it was.
            authenticated = true;
            emit(E::LOGGED_IN);
        } else {
            answerLoginFailure(loginAnswer);
        }
    } else if (fn == u"requestNewPublishPermissions") {
        if (publishAnswer == Answer::Succeed) emit(E::PUBLISH_PERMISSION_UPDATED);
        // There is no cancel event for publish permissions, so Cancel answers as a failure; LogOut
        // and Silent give no event.
        if (publishAnswer == Answer::Fail || publishAnswer == Answer::Cancel) emit(E::PUBLISH_PERMISSION_FAILED, failure);
    } else if (fn == u"requestFriends") {
        // Only Succeed and Fail are answered here and for the profile; the other answers leave the
        // request pending.
        if (friendsAnswer == Answer::Succeed)
            emit(E::RAW_RESPONSE, Value::object({{u"graphPath", u"me/friends"}, {u"data", friends}}));
        if (friendsAnswer == Answer::Fail) emit(E::REQUEST_FAILED, failure);
    } else if (fn == u"requestUserProfile") {
        // The single record is wrapped in a list, so both raw responses carry data of the same
        // shape.
        if (profileAnswer == Answer::Succeed)
            emit(E::RAW_RESPONSE, Value::object({{u"graphPath", u"me"}, {u"data", Value::array({profile})}}));
        if (profileAnswer == Answer::Fail) emit(E::REQUEST_FAILED, failure);
    } else if (fn == u"showGameRequestDialog" || fn == u"showShareDialog") {
        if (dialogAnswer == Answer::Succeed) emit(E::DIALOG_FINISHED);
        if (dialogAnswer == Answer::Cancel) emit(E::DIALOG_CANCELLED);
        if (dialogAnswer == Answer::Fail) emit(E::DIALOG_FAILED, failure);
    } else if (fn == u"logout") {
        authenticated = false;
        emit(E::LOGGED_OUT, Value::object({{u"errorMessage", u"logged out"}}));
    }
    // Requests answered by event return none, as do names without a branch, such as init,
    // logAppEvent and graphRequest.
    return {};
}

size_t FakeFacebookExtension::callCount(StringView functionName) const {
    size_t n = 0;
    for (const Call& c : m_calls) n += c.first == functionName ? 1 : 0;
    return n;
}

std::vector<Value> FakeFacebookExtension::lastArgs(StringView functionName) const {
    // Searched from the back, because calls are stored oldest first.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->first == functionName) return it->second;
    return {};
}

}  // namespace platform
