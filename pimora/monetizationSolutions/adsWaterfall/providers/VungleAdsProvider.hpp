#pragma once
// Video interstitials and incentivised videos on Vungle. The extension is made on the first
// show, with the ad-unit ids the waterfall gave until then.
#include <memory>
#include <vector>

#include "pimora/monetizationSolutions/adsWaterfall/providers/BaseAdsProvider.hpp"
#include "platform/extensions/VungleExtension.hpp"

namespace pimora {

class VungleAdsProvider : public BaseAdsProvider {
public:
    static constexpr char16_t NOT_INITIALIZED[] =
        u"Vungle - Please initialize configuration first before asking for object.";
    // The placement of incentivised videos.
    static constexpr char16_t INCENTIVISED_NAME[] = u"tagtest01";

    static VungleAdsProvider& Instance();

    // Tests: the next Instance() is made afresh.

    static void resetForTests();

    // platform::Error NOT_INITIALIZED before the extension was made; then null (a static
    // interface) after a line that says so.
    std::shared_ptr<platform::EventDispatcher> GetMainObject() override;
    void Init(const adsWaterfall::AdData& entry) override;
    void ShowAd(const adsWaterfall::AdData& entry, Callback onFail, Callback onComplete, const platform::Value& extraData) override;

    const std::vector<platform::String>& adUnitIDs() const { return m_ids; }
    bool created() const { return m_created; }

private:
    VungleAdsProvider() = default;
    bool m_created = false;
    std::vector<platform::String> m_ids;
    std::shared_ptr<platform::VungleExtension> m_vungle;

    void onVungleEvent(platform::Event& e);
};

}  // namespace pimora
