#pragma once
// The screens' tests: the app started on a stage of a given size (the real start-up, every
// screen registered), with helpers to visit screens and to read stage rectangles.
#include <string>

#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/display/DisplayObject.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appscreenstest {

class ScreensFixture : public appuitest::AppFixture {
protected:
    // A stage of w x h (design factor 1), then the app's start-up up to the main menu.
    bool bootAt(int w, int h, lexiquill::LexiquillMobile::Options options = {});
    // The object's bounds on the stage.
    static platform::Rectangle stageRect(const platform::DisplayObject& object);
    // A screen by id, as its class.
    template <class T>
    static std::shared_ptr<T> screen(const platform::String& id) {
        return std::dynamic_pointer_cast<T>(pimora::ScreenManager::Instance().getScreenByID(id));
    }
    // Goes to a screen and lets its change end.
    void visit(const platform::String& id, double ms = 1000);
};

// A file under the build directory's screenshot folder for the screens' tests.
std::string shotPath(const std::string& name);

}  // namespace appscreenstest
