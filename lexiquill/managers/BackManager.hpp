#pragma once
// The back function of the current screen or popup, run on the hardware back key.
#include <functional>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"


namespace lexiquill {

class BackManager {
public:
    static const platform::ClassInfo& staticClassInfo();

    static BackManager& Instance();

    // Set by a screen or popup when it is shown, none when it closes.
    std::function<void()> currBackFunction;

    // Runs currBackFunction, or else goes back in the screen history.
    void onBack();

private:
    friend class platform::ProcessState;
    BackManager() = default;
};

}  // namespace lexiquill
