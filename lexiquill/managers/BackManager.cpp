/*
 * Chooses between the stored back function and the screen history; a stored function replaces the
 * history step, so it has to do any navigation itself.
 */
#include "lexiquill/managers/BackManager.hpp"

#include "pimora/guiModule/screens/ScreenManager.hpp"

namespace lexiquill {

const platform::ClassInfo& BackManager::staticClassInfo() {
    static const platform::ClassInfo info(u"lexiquill.managers::BackManager");
    return info;
}

BackManager& BackManager::Instance() { return platform::ProcessState::get<BackManager>(); }

void BackManager::onBack() {
    if (currBackFunction) {
        // A copy: the function may replace itself.
        auto run = currBackFunction;
        // Calling the member directly would destroy the running closure if it assigned a new one.
        run();
    } else {
        pimora::ScreenManager::Instance().back();
    }
}

}  // namespace lexiquill
