#pragma once
// The Facebook connection over the phone's Facebook native extension (platform::FacebookExtension):
// Facebook's own login, game-request and share dialogs, friends, app events and the access token.
// It is the one Facebook class the app itself makes. Construction touches nothing; init runs only
// when the extension's support test passes and then answers at once, with exactly one of its
// callbacks. Its lines go to the logger of FacebookConnection and never carry the user's data or
// the token.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/HasClassInfo.hpp"
#include "platform/core/String.hpp"

namespace platform {
class FacebookExtension;
class Stage;
}  // namespace platform

namespace pimora {

class Logger;

class FacebookConnectionNative : public platform::HasClassInfo {
public:
    PLATFORM_CLASS_INFO

    using Callback = std::function<void()>;
    using FailCallback = std::function<void(const std::optional<platform::String>&)>;

    FacebookConnectionNative();
    ~FacebookConnectionNative() override;

    // The extension's own support test: false when no Facebook extension is present.
    static bool isSupported();

    // Starts the connection with the application id: onComplete() when Facebook is available on
    // the device, otherwise onFail("Facebook not supported on this device"); neither when the
    // extension is not supported. stage, reRequest and accessToken are not used.
    void init(const std::optional<platform::String>& appID, Callback onComplete, FailCallback onFail,
              std::shared_ptr<platform::Stage> stage = nullptr, bool reRequest = false,
              const std::optional<platform::String>& accessToken = std::nullopt,
              const platform::String& urlSchemeSuffix = u"");

private:
    std::shared_ptr<Logger> m_logger;
    std::shared_ptr<platform::FacebookExtension> m_extension;
    bool m_extensionCreated = false;
    platform::String m_appID;
};

}  // namespace pimora
