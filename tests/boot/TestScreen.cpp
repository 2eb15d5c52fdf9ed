/*
 * Draws a coloured rectangle with an optional caption and keeps a record of its life-cycle calls.
 * Each of the four overrides raises its counter and writes to the journal before handing over to
 * the base class, so tests can check the order of calls, even across screens sharing one journal.
 */
#include "tests/boot/TestScreen.hpp"

#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/display/Stage.hpp"

namespace boottest {

PLATFORM_DEFINE_CLASS_INFO(TestScreen, u"boottest::TestScreen", &pimora::GuiBasicScreen::staticClassInfo())

TestScreen::TestScreen(platform::MakeKey makeKey, const platform::String& id, const platform::String& type,
                       const pimora::TransitionValue& transition, uint32_t colour, platform::String caption,
                       double width, double height)
    : GuiBasicScreen(makeKey, id, type, transition),
      m_colour(colour),
      m_caption(std::move(caption)),
      m_width(width),
      m_height(height) {}

void TestScreen::note(const char* what) {
    if (journal) journal->push_back(platform::toUtf8(m_id) + ":" + what);
}

void TestScreen::init() {
    // A repeated call leaves before the counter, so inits counts only the calls that built the
    // screen.
    if (initiated()) return;
    ++inits;
    note("init");
    const auto& stage = pimora::GuiModuleSettings::STAGE_REF();
    const double w = m_width > 0 ? m_width : stage->stageWidth();
    const double h = m_height > 0 ? m_height : stage->stageHeight();
    auto back = pimora::ShapeFactory::createRect(w, h, m_colour, 1);
    // A given width centres the rectangle: 300 on a stage of 450 puts x at 75.
    if (m_width > 0) {
        back->setX((stage->stageWidth() - w) / 2);
        back->setY((stage->stageHeight() - h) / 2);
    }
    addChild(back);
    if (!m_caption.empty()) {
        auto label = platform::make<pimora::GuiTextQuick>(m_caption, 40, 0xFFFFFF);
        addChild(label);
        label->setAlign(u"GuiElementAlignmentMethods.STAGE_MIDDLE_CENTER");
    }
    GuiBasicScreen::init();
}

void TestScreen::reset() {
    ++resets;
    note("reset");
    // Runs after the record is made, so a throwing hook leaves the visit noted but skips the base
    // reset.
    if (onReset) onReset();
    GuiBasicScreen::reset();
}

void TestScreen::clear() {
    ++clears;
    note("clear");
    GuiBasicScreen::clear();
}

void TestScreen::destroy() {
    ++destroys;
    note("destroy");
    GuiBasicScreen::destroy();
}

}  // namespace boottest
