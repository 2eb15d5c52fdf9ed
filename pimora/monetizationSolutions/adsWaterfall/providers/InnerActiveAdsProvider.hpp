#pragma once
// Banners and interstitials on Inneractive, through the extension's static interface. Where
// the extension is not supported the provider stays uninitialised and its requests reach an
// extension that does nothing: they end without any callback.
#include "pimora/monetizationSolutions/adsWaterfall/providers/BaseAdsProvider.hpp"
#include "platform/core/ProcessState.hpp"

namespace pimora {

class InnerActiveAdsProvider : public BaseAdsProvider {
public:
    static constexpr char16_t NOT_INITIALIZED[] =
        u"Inneractive - Please initialize configuration first before asking for object.";
    // Banners refresh this often (seconds).
    static constexpr int BANNER_REFRESH_SECS = 15;

    static InnerActiveAdsProvider& Instance();

    // platform::Error NOT_INITIALIZED before the extension was initialised; then null (the
    // extension is a static interface) after a line that says so.
    std::shared_ptr<platform::EventDispatcher> GetMainObject() override;
    void Init(const adsWaterfall::AdData& entry) override;
    void ShowAd(const adsWaterfall::AdData& entry, Callback onFail, Callback onComplete, const platform::Value& extraData) override;
    void HideAd(Callback onFail) override;

    // The extension's word for an alignment; "BOTTOM_CENTER" for any other text.
    static platform::String bannerAlignment(platform::StringView alignment);
    static bool initialised() { return statics().s_initialised; }

private:
    InnerActiveAdsProvider() = default;
    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        bool s_initialised = false;  // shared by the whole program
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    void onInterstitialFetched();
};

}  // namespace pimora
