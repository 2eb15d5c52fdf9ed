// Ownership: an element tree whose elements listen to their own children, show tooltips and
// register stage functions is freed once destroyed and let go of (no cycle keeps it).
#include <gtest/gtest.h>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/bitmap/GuiBitmap.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/gui/text/GuiInputText.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/GuiFixture.hpp"

namespace {

using namespace pimora;

// A panel that listens to its own children and to the stage, as screens and lists do.
class Panel : public GuiElement {
public:
    PLATFORM_CLASS_INFO
    using GuiElement::GuiElement;
    void build() {
        label = platform::make<GuiTextQuick>(u"caption", 20, 0x000000, u"", 0xFFFFFF, 2);
        field = platform::make<GuiInputText>(200, 20, 0, u"", true);
        picture = GuiBitmap::fromBitmap(platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(8, 8)));
        addChild(label);
        addChild(field);
        addChild(picture);
        label->addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &Panel::onChild));
        field->addEventListener(u"focusIn", platform::bind(this, &Panel::onChild));
        StageEventsManager::registerStageMove(platform::bind(this, &Panel::onChild));
        setToolTipText(u"panel");
        setEnableSideDrag(true);
    }
    void onChild(platform::Event&) { ++heard; }
    void destroy() override {
        StageEventsManager::unregisterStageMove(platform::bind(this, &Panel::onChild));
        if (label) label->destroy();
        if (field) field->destroy();
        if (picture) picture->destroy();
        GuiElement::destroy();
    }
    std::shared_ptr<GuiTextQuick> label;
    std::shared_ptr<GuiInputText> field;
    std::shared_ptr<GuiBitmap> picture;
    int heard = 0;
};
PLATFORM_DEFINE_CLASS_INFO(Panel, u"tests.gui::Panel", &GuiElement::staticClassInfo())

class OwnershipTest : public testsupport::GuiFixture {};

TEST_F(OwnershipTest, ADestroyedTreeIsFreedOnceLetGo) {
    GuiModuleSettings::ENABLE_TOOL_TIPS = true;
    std::weak_ptr<Panel> panelWeak;
    std::weak_ptr<GuiTextQuick> labelWeak;
    std::weak_ptr<GuiInputText> fieldWeak;
    std::weak_ptr<platform::TextField> textWeak;
    {
        auto panel = platform::make<Panel>(u"panel");
        panel->build();
        stage().addChild(panel);
        input().pointerMove(5, 5);  // shows the tooltip and reaches the stage function
        stage().setFocus(panel->field->textField());
        panelWeak = panel;
        labelWeak = panel->label;
        fieldWeak = panel->field;
        textWeak = panel->field->textField();
        panel->destroy();
        stage().removeChild(panel);
        stage().setFocus(nullptr);
    }
    EXPECT_TRUE(panelWeak.expired());
    EXPECT_TRUE(labelWeak.expired());
    EXPECT_TRUE(fieldWeak.expired());
    EXPECT_TRUE(textWeak.expired());
    EXPECT_EQ(StageEventsManager::registeredCount(StageEventsManager::Move), 0u);
}

TEST_F(OwnershipTest, ElementsThatAreNotDestroyedStayRegisteredAsTheyWere) {
    std::weak_ptr<GuiElement> weak;
    {
        auto e = platform::make<GuiElement>(u"kept");
        weak = e;
    }
    // The registry holds its elements until their entry goes.
    EXPECT_FALSE(weak.expired());
    weak.lock()->destroy();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
