#include "tests/appscreens/ScreensFixture.hpp"

#include <filesystem>

#include "platform/system/Application.hpp"

namespace appscreenstest {

bool ScreensFixture::bootAt(int w, int h, lexiquill::LexiquillMobile::Options options) {
    // The module not initiated: the app's start-up parses the settings (and starts the drag
    // detection) as on a phone.
    initGui(1.0, w, h, false);
    // A new host takes the application's exit for itself: the test records it again.
    platform::Application::setExitHandler([this](int code) { exits.push_back(code); });
    return boot(std::move(options));
}

platform::Rectangle ScreensFixture::stageRect(const platform::DisplayObject& object) {
    if (auto stage = object.stage()) return object.getBounds(stage);
    return object.getBounds(nullptr);
}

void ScreensFixture::visit(const platform::String& id, double ms) {
    pimora::ScreenManager::Instance().gotoScreen(id);
    advance(ms);
}

std::string shotPath(const std::string& name) {
    return (std::filesystem::path(TEST_BINARY_PATH).parent_path() / "screenshots" / "appscreens" / name).string();
}

}  // namespace appscreenstest
