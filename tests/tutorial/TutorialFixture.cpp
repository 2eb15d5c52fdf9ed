/*
 * Builds the small screen that the tutorial tests share and gives them helpers to drive and
 * observe it. SetUp installs a fresh event recorder and places the button and panel, but leaves
 * the module uninitiated, so a test calls initModule before start. From then on input goes in as
 * pointer clicks, and results come back as a drawn frame, recorded actions, counters or the text
 * of an error.
 */
#include "tests/tutorial/TutorialFixture.hpp"

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialWindow.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Shape.hpp"
#include "platform/geom/Rectangle.hpp"

namespace tutorialtest {

using namespace pimora;

namespace {

platform::DisplayObjectPtr block(uint32_t colour, double w, double h) {
    auto shape = platform::make<platform::Shape>();
    shape->graphics().beginFill(colour);
    shape->graphics().drawRect(0, 0, w, h);
    shape->graphics().endFill();
    return shape;
}

}  // namespace

void TutorialFixture::SetUp() {
    GuiFixture::SetUp();
    analytics = std::make_shared<RecordingAnalytics>();
    // The engine is set statically, so each test installs its own recorder and begins with no
    // events.
    Analytics::analyticsEngine(analytics);
    button = platform::make<GuiButtonWithBackground>(block(0x3366CC, 100, 40), [this] { ++presses; }, u"btn");
    button->setX(40);
    button->setY(80);
    stage().addChild(button);
    panel = platform::make<GuiElement>(u"panel");
    panel->addChild(block(0x33AA33, 100, 40));
    panel->setX(200);
    panel->setY(650);
    stage().addChild(panel);
}

void TutorialFixture::initModule(const platform::String& settingsXml) {
    // Empty text is not parsed; a default element stands for having no settings section.
    PimoraTutorialModule::init(stagePtr(), [] {}, settingsXml.empty() ? platform::XmlElement() : xml(settingsXml));
    PimoraTutorialModule::guiModule(&PimoraGuiModule::staticClassInfo());
}

platform::XmlElement TutorialFixture::xml(const platform::String& text) {
    return platform::XmlDocument::parse(text).root();
}

void TutorialFixture::start(const platform::String& tutorialXml) {
    // The location stays empty because giving both it and a document is refused.
    PimoraTutorialModule::startTutorial(u"", [this] { ++completions; }, xml(tutorialXml));
}

platform::BitmapDataPtr TutorialFixture::frame() {
    // The opaque white ground makes bare stage read as 0xFFFFFF.
    auto data = std::make_shared<platform::BitmapData>(stage().stageWidth(), stage().stageHeight(), false, 0xFFFFFFFF);
    data->draw(stage());
    return data;
}

void TutorialFixture::clickOk() {
    const auto& ok = TutorialWindow::Instance().okButton();
    // The bounds are taken afresh for each click, as the window can move and the button's size
    // depends on its label.
    const platform::Rectangle b = ok->getBounds(&stage());
    click(b.x + b.width / 2, b.y + b.height / 2);
}

platform::String TutorialFixture::thrown(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::Error& e) {
        // If there is no suffix, find returns npos and substr keeps the whole message.
        return e.message.substr(0, e.message.find(u" {"));
    }
    return u"(nothing thrown)";
}

std::vector<platform::String> TutorialFixture::actions() const {
    std::vector<platform::String> out;
    for (const auto& e : analytics->events) out.push_back(e.action);
    return out;
}

}  // namespace tutorialtest
