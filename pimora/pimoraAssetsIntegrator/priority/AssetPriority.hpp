#pragma once
// The three priority classes of the assets integrator.
namespace pimora {

class AssetPriority {
public:
    AssetPriority() = delete;

    // Downloaded by load(); their end is the ready callback.
    static constexpr const char16_t* PRELOADED = u"AssetPriority.PRELOADED";
    // Downloaded after the preloaded ones; their end is the complete-all callback.
    static constexpr const char16_t* BACKGROUND = u"AssetPriority.BACKGROUND";
    // Queued apart; nothing downloads them.
    static constexpr const char16_t* ON_DEMAND = u"AssetPriority.ON_DEMAND";
};

}  // namespace pimora
