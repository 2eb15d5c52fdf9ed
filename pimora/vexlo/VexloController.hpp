#pragma once
// The wrapper of the device-analytics extension "com.pimora.vexlo": it makes the extension's
// context and forwards calls to the extension functions of the same names. Without the
// extension (no context, or an error while making it) it is unsupported and calls nothing.
#include <memory>
#include <optional>

#include "pimora/vexlo/descriptors/DeviceParams.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/extensions/ExtensionContext.hpp"
#include "platform/extensions/ExtensionValue.hpp"

namespace pimora {

class VexloController : public platform::EventDispatcher {
public:
    static constexpr char16_t EXTENSION_ID[] = u"com.pimora.vexlo";

    VexloController();
    ~VexloController() override;

    bool isSupported() const { return static_cast<bool>(m_context); }

    using Text = const platform::String&;
    void init(Text token, double scalingFactor, const platform::ExtensionValue& configuration);
    void initDataProvider(const platform::ExtensionValue& configuration);
    void social(Text socialNetworkType, Text socialNetworkID, Text eventType, Text param1, Text param2);
    void error(Text errorDescription, Text stackTrace);
    void ad(Text adsProviderID, Text adsProviderName, Text adPlatform, Text adType, Text adEvent);
    void user(Text firstName, Text lastName, Text email, Text locale, Text gender, Text socialNwType,
              Text socialNwID);
    void tutorial(Text lessonID, Text sectionID, Text eventType);
    void click(Text buttonID, Text state, int32_t x, int32_t y, Text screenName);
    void screen(Text sourceScreen, Text targetScreen, Text sourceVisitTimeSecs);
    void application(Text eventType, Text hardwareID, Text sdkVersion, Text opSys, Text browser,
                     double scalingFactor, int32_t originalWidth, int32_t originalHeight, int32_t deviceWidth,
                     int32_t deviceHeight);
    void customEvent(Text category, Text action, Text label, Text value);
    // The extension's device record; none when unsupported or when it answers anything else.
    // Errors of the extension reach the caller.
    std::optional<DeviceParams> getDeviceParams();

private:
    std::shared_ptr<platform::ExtensionContext> m_context;
    template <class... A>
    void forward(platform::StringView name, A&&... args);
};

}  // namespace pimora
