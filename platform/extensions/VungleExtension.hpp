#pragma once
// The script side of the Vungle video-ad extension. create() makes it over the extension's
// context with the ad-unit ids and a logger for the extension's own lines; the network's
// answers come later as the events AD_STARTED, AD_VIEWED and AD_FINISHED.
#include <functional>
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/extensions/ExtensionContext.hpp"

namespace platform {

class VungleExtension : public EventDispatcher {
public:
    using Logger = std::function<void(const String&)>;

    static constexpr char16_t EXTENSION_ID[] = u"com.pimora.vungle";
    static constexpr char16_t AD_STARTED[] = u"AD_STARTED";
    static constexpr char16_t AD_VIEWED[] = u"AD_VIEWED";
    static constexpr char16_t AD_FINISHED[] = u"AD_FINISHED";
    // Android orientation hints.
    static constexpr char16_t ORIENTATION_AUTO_ROTATE[] = u"autoRotate";
    static constexpr char16_t ORIENTATION_MATCH_VIDEO[] = u"matchVideo";

    static bool isSupported();
    // Null when the extension is absent. The extension's status lines with the level "log" go
    // to the logger.
    static std::shared_ptr<VungleExtension> create(const std::vector<String>& adUnitIDs, Logger logger);

    bool isAdAvailable();
    void displayAd(bool showClose, const String& orientation);
    void displayIncentivizedAd(const String& name, bool showClose, const String& orientation);

    VungleExtension(std::shared_ptr<ExtensionContext> context, Logger logger);
    ~VungleExtension() override;

private:
    std::shared_ptr<ExtensionContext> m_context;
    Logger m_logger;
    void onStatus(Event& e);
};

}  // namespace platform
