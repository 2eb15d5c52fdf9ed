#pragma once
// What the rest of the SDK needs of the GPU layer's screen manager until that layer is built:
// whether it exists, its singleton, going back in its history, its current screen ID and its
// background. isSupported() answers whether the singleton has been made (it is no device
// test); nothing in the app makes it. The GPU layer's own screen changes go through
// recordScreen, and back shows a screen through the shower that layer installs.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/gpu/Image.hpp"

namespace pimora {

class StrScreenManager {
public:
    static const platform::ClassInfo& staticClassInfo();

    // True once the singleton exists; no side effect.
    static bool isSupported() { return statics().s_instance != nullptr; }
    // The singleton, made on first use; that first construction runs the first-use hook once
    // (the GUI module's move of a display-tree background into the GPU layer).
    static StrScreenManager& Instance();
    static void setFirstUseHook(std::function<void()> hook) { statics().s_firstUseHook = std::move(hook); }

    // One step back: with fewer than two entries the warning "Can't go back, there is no more
    // screens in ScreenManager's history" and nothing else; otherwise the last entry is dropped
    // and the one now last is shown, without being recorded again.
    void back();
    // The current screen's ID; none when there is no current screen.
    const std::optional<platform::String>& currentScreenID() const { return m_currentScreenID; }
    // The image centred on the stage (its size read from GuiModuleSettings.STAGE_REF as 32-bit
    // integers) as the background layer's only child.
    void setBackground(const platform::gpu::ImagePtr& image);
    const platform::SpritePtr& backgroundLayer() const { return m_backgroundLayer; }

    // A visit of the GPU layer's screen change: the ID enters the history and is current.
    void recordScreen(const platform::String& screenID);
    const std::vector<platform::String>& history() const { return m_history; }
    // How back shows a screen of the history.
    void setScreenShower(std::function<void(const platform::String&)> shower) { m_shower = std::move(shower); }

private:
    StrScreenManager();

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::unique_ptr<StrScreenManager> s_instance;
        std::function<void()> s_firstUseHook;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }

    std::optional<platform::String> m_currentScreenID;
    std::vector<platform::String> m_history;
    std::function<void(const platform::String&)> m_shower;
    platform::SpritePtr m_backgroundLayer;
};

}  // namespace pimora
