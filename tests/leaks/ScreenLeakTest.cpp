// Building and destroying a screen frees it: this executable is linked with LeakSanitizer, so a
// cycle of owners (an element listening to its own child, a child holding its parent) fails the
// run at exit even where the weak-pointer checks below would not see it.
#include <gtest/gtest.h>

#include <memory>

#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/gui/text/GuiInputText.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "platform/display/Shape.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/GuiFixture.hpp"

// Library caches of fonts and shaping live for the process by design; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:libharfbuzz\nleak:libcairo\nleak:libglib\n"
           "leak:libgobject\nleak:libfreetype\nleak:libpixman\n";
}

namespace {

using namespace pimora;
using platform::make;

// A screen that listens to its own children, as every app screen does.
class ListeningScreen : public GuiBasicScreen {
public:
    PLATFORM_CLASS_INFO
    using GuiBasicScreen::GuiBasicScreen;
    void build() {
        m_caption = make<GuiTextQuick>(u"Caption");
        m_input = make<GuiInputText>(200.0);
        auto mark = make<platform::Shape>();
        mark->graphics().beginFill(0xFF0000);
        mark->graphics().drawCircle(10, 10, 10);
        m_caption->addChild(mark);
        addChild(m_caption);
        addChild(m_input);
        m_caption->addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &ListeningScreen::onCaption));
        addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &ListeningScreen::onCaption));
    }
    void onCaption(platform::Event&) { ++clicks; }
    int clicks = 0;
    std::shared_ptr<GuiTextQuick> m_caption;
    std::shared_ptr<GuiInputText> m_input;
};
PLATFORM_DEFINE_CLASS_INFO(ListeningScreen, u"tests.leaks::ListeningScreen", &GuiBasicScreen::staticClassInfo())

class ScreenLeak : public testsupport::GuiFixture {};

TEST_F(ScreenLeak, ADestroyedScreenAndItsChildrenAreFreed) {
    std::weak_ptr<ListeningScreen> screenWatch;
    std::weak_ptr<GuiTextQuick> captionWatch;
    std::weak_ptr<GuiInputText> inputWatch;
    {
        auto screen = make<ListeningScreen>(u"leakScreen");
        screen->build();
        screen->init();
        screen->reset();
        stage().addChild(screen);
        frames(3);
        screen->m_caption->dispatchEvent(std::make_shared<platform::MouseEvent>(platform::MouseEvent::CLICK, true));
        EXPECT_EQ(screen->clicks, 2);  // at the caption and, bubbling, at the screen
        screenWatch = screen;
        captionWatch = screen->m_caption;
        inputWatch = screen->m_input;
        stage().removeChild(screen);
        screen->clear();
        screen->m_caption->destroy();
        screen->m_input->destroy();
        screen->m_caption.reset();
        screen->m_input.reset();
        screen->destroy();
    }
    frames(3);
    EXPECT_TRUE(screenWatch.expired());
    EXPECT_TRUE(captionWatch.expired());
    EXPECT_TRUE(inputWatch.expired());
}

// Without destroy: once the registry lets go, nothing but the tree owns the elements, and the
// listeners the screen bound on its own children must not keep it alive.
TEST_F(ScreenLeak, ListenersBoundToTheScreenOnItsChildrenDoNotKeepItAlive) {
    std::weak_ptr<ListeningScreen> screenWatch;
    std::weak_ptr<GuiTextQuick> captionWatch;
    {
        auto screen = make<ListeningScreen>(u"leakScreen");
        screen->build();
        stage().addChild(screen);
        frames(2);
        stage().removeChild(screen);
        for (const platform::String& id : {screen->id(), screen->m_caption->id(), screen->m_input->id()})
            GuiComponents::deleteGuiElementById(id);
        screenWatch = screen;
        captionWatch = screen->m_caption;
    }
    frames(2);
    EXPECT_TRUE(screenWatch.expired());
    EXPECT_TRUE(captionWatch.expired());
}

}  // namespace
