#pragma once
// A screen as an app writes one, for the boot tests: a full-stage rectangle of its colour and
// an optional caption built in init, and a record of its life-cycle calls.
#include <functional>
#include <string>
#include <vector>

#include "pimora/guiModule/screens/GuiBasicScreen.hpp"

namespace boottest {

class TestScreen : public pimora::GuiBasicScreen {
public:
    PLATFORM_CLASS_INFO

    // Made with platform::make<TestScreen>(id, type, transition, colour, caption).
    TestScreen(platform::MakeKey makeKey, const platform::String& id, const platform::String& type,
               const pimora::TransitionValue& transition, uint32_t colour, platform::String caption = {},
               double width = 0, double height = 0);

    void init() override;
    void reset() override;
    void clear() override;
    void destroy() override;

    int inits = 0, resets = 0, clears = 0, destroys = 0;
    std::function<void()> onReset;  // may throw, to make a visit fail
    std::vector<std::string>* journal = nullptr;  // "<id>:init" etc., shared between screens

private:
    void note(const char* what);
    uint32_t m_colour;
    platform::String m_caption;
    double m_width, m_height;
};

}  // namespace boottest
