#pragma once
// The script side of the Facebook native extension. On the phone it shows Facebook's own login,
// game-request and share dialogs; its answers come later, on the loop, as FacebookExtensionEvent
// events on this object. isSupported() is the extension's own support test: true only when an
// extension is registered under EXTENSION_ID, which on this desktop happens only in tests
// (FakeFacebookExtension). The native side passes each answer as a status event whose code is
// the event type and whose level is the answer's fields as one JSON object.
#include <memory>
#include <vector>

#include "platform/core/Value.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/extensions/ExtensionContext.hpp"

namespace platform {

class FacebookExtension : public EventDispatcher {
public:
    static constexpr char16_t EXTENSION_ID[] = u"com.pimora.facebook";

    static bool isSupported();
    // Null when the extension is absent.
    static std::shared_ptr<FacebookExtension> create();

    bool isFacebookAvailable();
    void init(const String& appId, const String& urlSchemeSuffix);
    bool isAuthenticated();
    void authenticateWithReadPermissions(const String& permissions);
    void requestNewPublishPermissions(const String& permissions);
    void requestUserProfile(const std::vector<String>& fields);
    // params: an object of texts (the friends request takes `fields`).
    void requestFriends(const Value& params);
    // Absent texts are passed as none.
    void showGameRequestDialog(const Value& message, const Value& title, const Value& data, const Value& filter,
                               const Value& to, const Value& a, const Value& b, const Value& c, bool frictionless);
    void showShareDialog(const Value& name, const Value& caption, const Value& description, const Value& link,
                         const Value& picture, const Value& extra);
    void logAppEvent(const String& name);
    // The current access token ("" when none) and its expiry in milliseconds since the epoch.
    String accessToken();
    double accessTokenExpiry();
    void graphRequest(const String& path, const String& method, const Value& params, const Value& publishPermissions);
    void logout();

    explicit FacebookExtension(std::shared_ptr<ExtensionContext> context);
    ~FacebookExtension() override;

private:
    std::shared_ptr<ExtensionContext> m_context;
    void onStatus(Event& e);
};

}  // namespace platform
