/*
 * Fetches the ads waterfall from the service, sorts its entries into one manager for each ad type
 * and routes show and hide requests to those managers. Init starts the load; a usable reply or a
 * failed load leads to InitConfig, which rebuilds the managers, sets m_ready and runs the stored
 * callback. Until m_ready is set, show and hide requests just call onFail. The instance and the
 * service address live in the process state.
 */
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "platform/core/ProcessState.hpp"

#include <cstdlib>

#include "pimora/monetizationSolutions/adsWaterfall/AdTypeEnum.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProvidersEnum.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/PlatformTypeEnum.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/providers/AdMobAdsProvider.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/providers/InnerActiveAdsProvider.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/providers/VungleAdsProvider.hpp"
#include "pimora/network/URLTimeoutLoader.hpp"
#include "pimora/utils/SystemInformation.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Json.hpp"
#include "platform/core/Number.hpp"
#include "platform/system/Trace.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(AdsProviderManager, u"monetizationSolutions.adsWaterfall::AdsProviderManager", nullptr)

using platform::String;
using platform::StringView;
using platform::Value;

namespace {

constexpr char16_t kDefaultServiceUrl[] = u"http://127.0.0.1:8080/API/";
const char16_t* const kTypes[] = {AdTypeEnum::BANNER, AdTypeEnum::INTERSTITIAL, AdTypeEnum::INCENTIVISEDVIDEO,
                                  AdTypeEnum::AUDIOADS};

struct InstanceSlot {
    std::shared_ptr<AdsProviderManager> ptr;
};
std::shared_ptr<AdsProviderManager>& slot() { return platform::ProcessState::get<InstanceSlot>().ptr; }

struct ServiceSetting {
    String url;
};
String& serviceSetting() { return platform::ProcessState::get<ServiceSetting>().url; }

}  // namespace

AdsProviderManager& AdsProviderManager::Instance() {
    // Handing the new object to a shared_ptr is what makes weak_from_this in Init give a usable
    // pointer.
    if (!slot()) slot().reset(new AdsProviderManager());
    return *slot();
}

// The address set by setServiceUrl wins, then a non-empty environment variable, then the built-in
// default. The closing slash is added when absent, because Init appends the request name directly:
// "x/API" becomes "x/API/" first.
String AdsProviderManager::serviceUrl() {
    String url = serviceSetting();
    if (url.empty()) {
        const char* env = std::getenv("LEXIQUILL_ADS_URL");
        url = env && *env ? platform::fromUtf8(env) : String(kDefaultServiceUrl);
    }
    if (!platform::endsWith(url, u"/")) url += u'/';
    return url;
}

// Setting an empty text returns to the environment variable or the default.
void AdsProviderManager::setServiceUrl(StringView url) { serviceSetting() = String(url); }

void AdsProviderManager::resetForTests() {
    platform::ProcessState::drop<InstanceSlot>();
    platform::ProcessState::drop<ServiceSetting>();
}

// Names are matched against three known providers; for others the callers get null and must test
// for it.
BaseAdsProvider* AdsProviderManager::providerByName(StringView name) {
    if (name == AdsProvidersEnum::ADMOB) return &AdMobAdsProvider::Instance();
    if (name == AdsProvidersEnum::VUNGLE) return &VungleAdsProvider::Instance();
    if (name == AdsProvidersEnum::INNERACTIVE) return &InnerActiveAdsProvider::Instance();
    return nullptr;
}

bool AdsProviderManager::fitsDevice(const adsWaterfall::AdData& entry) {
    const String& os = SystemInformation::opSystem();
    const String platform = entry.Platform.value_or(u"");
    // The desktop builds count as Android, so the Android entries serve them.
    if (os == SystemInformation::ANDROID || os == SystemInformation::LINUX) return platform == PlatformTypeEnum::ANDROID;
    if (os == SystemInformation::IOS) return platform == PlatformTypeEnum::IOS;
    // On other systems no entry fits, so the type managers stay empty.
    return false;
}

void AdsProviderManager::Init(const String& appToken, Callback onInitComplete) {
    // Stored before the load starts, since both outcomes reach it through InitConfig.
    m_onInitComplete = std::move(onInitComplete);
    // The token is encoded so that it stays one query value: "a&b" is sent as "a%26b".
    const String url =
        serviceUrl() + u"GetAdsProvidersWaterfall?Token=" + platform::Number::encodeURIComponent(appToken);
    auto loader = URLTimeoutLoader::create(platform::URLRequest(url), 1000, 3);
    // Both handlers hold the manager weakly, so a pending load does not keep it alive and a reply
    // that comes after its release is dropped.
    std::weak_ptr<AdsProviderManager> weak = weak_from_this();
    loader->addEventListener(platform::EventType::COMPLETE, [weak](platform::Event& e) {
        auto self = weak.lock();
        if (!self) return;
        auto* source = e.targetAs<URLTimeoutLoader>();
        self->onWaterfallReply(source && source->loader() ? source->loader()->dataAsString() : String());
    });
    loader->load(std::nullopt, [weak] {
        if (auto self = weak.lock()) self->onWaterfallFailed();
    });
}

// Entries are gathered completely before InitConfig is called, so a reply that fails halfway
// leaves the existing managers as they were.
void AdsProviderManager::onWaterfallReply(const String& text) {
    std::vector<std::shared_ptr<adsWaterfall::AdData>> entries;
    try {
        Value reply = platform::parseJson(text);
        // Anything but a non-empty array leaves the waterfall unset, without a callback.
        if (!reply.isArray() || reply.length() == 0) return;
        for (size_t i = 0; i < reply.length(); ++i) {
            Value item = reply.at(i);
            // A null item is skipped, and the items after it keep their order.
            if (item.isNull()) continue;
            entries.push_back(adsWaterfall::AdData::fromObject(item));
        }
    } catch (...) {
        platform::Trace::trace(u"ERROR: Cought an error during Ads config process:" +
                               platform::describeException(std::current_exception()));
        return;
    }
    // Outside the try block, so an error thrown by the app's callback is not reported as a
    // configuration error.
    InitConfig(entries);
}

// The empty list still creates the four managers and sets m_ready, so later requests reach a
// manager with no entries, and the app's callback still runs.
void AdsProviderManager::onWaterfallFailed() {
    platform::Trace::trace(u"unable to fetch Ads providers config from server. using empty configuration.");
    try {
        InitConfig({});
    } catch (...) {
        // The app's callback failing changes nothing here.
    }
}

// Starts from fresh managers, so entries of an earlier configuration do not mix with the new ones.
// Entries are added in the order of the list.
void AdsProviderManager::InitConfig(const std::vector<std::shared_ptr<adsWaterfall::AdData>>& entries) {
    m_typeManagers.clear();
    for (const char16_t* type : kTypes) m_typeManagers[type] = std::make_shared<AdsTypeManager>();
    for (const auto& entry : entries) {
        if (!entry || !entry->Type) continue;
        auto it = m_typeManagers.find(*entry->Type);
        // An unknown type or an unfitting platform drops the entry before its provider is touched.
        if (it == m_typeManagers.end() || !fitsDevice(*entry)) continue;
        it->second->AddAdData(entry);
        // The entry is already in its manager even when the provider name is unknown. Init runs
        // once per kept entry, so a provider with a "Banner" and an "AudioAds" entry gets two
        // calls.
        if (BaseAdsProvider* provider = providerByName(entry->AdsProviderName.value_or(u""))) provider->Init(*entry);
    }
    // Set before the callback, so the app can show an ad from inside it.
    m_ready = true;
    if (m_onInitComplete) {
        // The callback may call Init again, which replaces m_onInitComplete; the copy keeps the
        // running function alive.
        Callback callback = m_onInitComplete;
        callback();
    }
}

std::shared_ptr<AdsTypeManager> AdsProviderManager::typeManager(StringView type) const {
    auto it = m_typeManagers.find(type);
    return it == m_typeManagers.end() ? nullptr : it->second;
}

// Without a ready manager for the type, onFail runs before this returns and onComplete is dropped.
// The local shared pointer keeps the manager alive during the call, even if a callback leads to
// InitConfig clearing the map.
void AdsProviderManager::ShowAd(StringView adType, Callback onFail, Callback onComplete, Value extraData) {
    std::shared_ptr<AdsTypeManager> manager = m_ready ? typeManager(adType) : nullptr;
    if (!manager) {
        if (onFail) onFail();
        return;
    }
    manager->ShowAd(std::move(onFail), std::move(onComplete), std::move(extraData));
}

void AdsProviderManager::ShowBanner(const String& alignment, Callback onFail) {
    // Hiding comes first so that the new banner follows the old one. onFail is copied here because
    // ShowAd still needs it; the alignment travels as the extra data.
    HideBanner(onFail);
    ShowAd(AdTypeEnum::BANNER, std::move(onFail), nullptr, Value(alignment));
}

void AdsProviderManager::HideBanner(Callback onFail) {
    std::shared_ptr<AdsTypeManager> banners = m_ready ? typeManager(AdTypeEnum::BANNER) : nullptr;
    if (!banners) {
        if (onFail) onFail();
        return;
    }
    banners->HideAd(std::move(onFail));
}

void AdsProviderManager::ShowInterstitial(Callback onFail, Callback onComplete) {
    ShowAd(AdTypeEnum::INTERSTITIAL, std::move(onFail), std::move(onComplete), Value());
}

void AdsProviderManager::ShowIncentivisedVideo(Callback onFail, Callback onComplete) {
    ShowAd(AdTypeEnum::INCENTIVISEDVIDEO, std::move(onFail), std::move(onComplete), Value());
}

void AdsProviderManager::PlayAudioAd(Callback onFail, Callback onComplete) {
    ShowAd(AdTypeEnum::AUDIOADS, std::move(onFail), std::move(onComplete), Value());
}

// Does not depend on m_ready: the provider is looked up by name directly, and an unknown name
// gives null.
std::shared_ptr<platform::EventDispatcher> AdsProviderManager::GetProviderMainObject(const String& providerName) {
    BaseAdsProvider* provider = providerByName(providerName);
    return provider ? provider->GetMainObject() : nullptr;
}

}  // namespace pimora
