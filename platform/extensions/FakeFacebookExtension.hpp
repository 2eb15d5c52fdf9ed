#pragma once
// A stand-in for the native side of the phone's Facebook extension, for tests: it never reaches
// Facebook. A test registers one under FacebookExtension::EXTENSION_ID (install()); until then the
// extension is absent, as on this desktop. It answers each request with the scripted outcome as
// FacebookExtension's events, posted to the runtime's queue (never inside the call), keeps the
// scripted login state, token and expiry, and records every call with its arguments in order.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Value.hpp"
#include "platform/extensions/NativeExtension.hpp"

namespace platform {

class FakeFacebookExtension : public NativeExtension {
public:
    enum class Answer { Succeed, Cancel, Fail, LogOut, Silent };

    // Makes one and registers it under the extension id.
    static std::shared_ptr<FakeFacebookExtension> install();

    bool facebookAvailable = true;
    bool authenticated = false;
    String token = u"fake-native-token";
    double tokenExpiryMs = 4102444800000.0;  // 2100-01-01
    Answer loginAnswer = Answer::Succeed;    // Cancel, Fail or LogOut answer with that failure event
    Answer publishAnswer = Answer::Succeed;
    Answer friendsAnswer = Answer::Succeed;
    Answer profileAnswer = Answer::Succeed;
    Answer dialogAnswer = Answer::Succeed;
    String errorMessage = u"scripted failure";
    Value friends = Value::array();     // the records of the "me/friends" answer
    Value profile = Value::object();    // the record of the "me" answer

    // Raises one of FacebookExtensionEvent's events with these fields, as the extension would.
    void emit(StringView type, const Value& fields = Value::object(), double delayMs = 0);

    ExtensionValue call(const String& functionName, const std::vector<ExtensionValue>& args) override;

    using Call = std::pair<String, std::vector<Value>>;  // arguments as the script side passed them
    const std::vector<Call>& calls() const { return m_calls; }
    size_t callCount(StringView functionName) const;
    // The arguments of the last call of that name; empty when there was none.
    std::vector<Value> lastArgs(StringView functionName) const;

private:
    std::vector<Call> m_calls;
    void answerLoginFailure(Answer answer);
};

}  // namespace platform
