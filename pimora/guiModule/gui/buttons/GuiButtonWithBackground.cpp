/*
 * Turns pointer clicks on caller-supplied content into click and double-click actions, and draws
 * an optional caption over that content. A pointer event passes the gates, then either runs the
 * action at once or, with double clicks on, starts a timer whose end runs it. The base class
 * reports and plays the sound before the stored callback runs. Simulated clicks go through the
 * same listeners, with a flag on the caller's stack telling whether the handler accepted the
 * event. The content sprite exists from postConstruct until destroy, and drawing outside that span
 * does nothing.
 */
#include "pimora/guiModule/gui/buttons/GuiButtonWithBackground.hpp"

#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/events/TimerEvent.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiButtonWithBackground, u"guiModule.gui.buttons::GuiButtonWithBackground",
                           &GuiGeneralButton::staticClassInfo())

namespace {

// Points the button at a flag for the length of one simulated dispatch.
class SimulatedDispatch {
public:
    SimulatedDispatch(bool*& slot, bool& taken) : m_slot(slot) { m_slot = &taken; }
    // Clearing the slot here covers a throwing listener too; otherwise the button would keep a
    // pointer to a local variable that is gone.
    ~SimulatedDispatch() { m_slot = nullptr; }
    SimulatedDispatch(const SimulatedDispatch&) = delete;
    SimulatedDispatch& operator=(const SimulatedDispatch&) = delete;

private:
    bool*& m_slot;
};

}  // namespace

// Runs while the base constructor's argument is evaluated, which is the one place early enough to
// stop before the base sees the ID. It hands the ID through unchanged.
const platform::String& GuiButtonWithBackground::checkedId(const platform::DisplayObjectPtr& content,
                                                           const std::function<void()>& onClick,
                                                           const platform::String& id) {
    if (!content)
        GuiModuleStatus::logger()->exception(u"GuiButtonWithBackground content must be non-null!",
                                             u"GuiButtonWithBackground");
    if (!onClick)
        GuiModuleStatus::logger()->exception(u"GuiButtonWithBackground onClick function must be non-null!",
                                             u"GuiButtonWithBackground");
    return id;
}

GuiButtonWithBackground::GuiButtonWithBackground(platform::MakeKey makeKey, platform::DisplayObjectPtr Content,
                                                 std::function<void()> onClick, const platform::String& id,
                                                 const platform::String& buttonText, uint32_t textSize,
                                                 uint32_t textColor, const platform::String& textFont,
                                                 uint32_t strokeColor, uint32_t yDisplacementText, bool useEnableMouse)
    : GuiGeneralButton(makeKey, checkedId(Content, onClick, id)),
      m_caption(buttonText),
      m_captionSize(textSize == NO_VALUE ? GuiModuleSettings::TEXT_SIZE : textSize),
      m_captionColor(textColor == NO_VALUE ? GuiModuleSettings::TEXT_COLOR : textColor),
      m_captionFont(textFont.empty() ? GuiModuleSettings::TEXT_FONT : textFont),
      m_strokeColor(strokeColor),
      m_captionDisplacement(yDisplacementText),
      m_content(std::move(Content)),
      m_onClick(std::move(onClick)),
      m_useEnableMouse(useEnableMouse) {}

void GuiButtonWithBackground::postConstruct() {
    GuiGeneralButton::postConstruct();
    m_contentSprite = platform::make<platform::Sprite>();
    // The sprite must be in place before draw, which returns at once without it.
    addChild(m_contentSprite);
    draw();
    addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &GuiButtonWithBackground::onMouseClick));
    setCacheAsBitmap(true);
    setButtonMode(true);
}

// Rebuilds the sprite's children from scratch, content first so that the caption lies on top.
// Without a sprite the new caption or colour is just stored, and postConstruct draws it later.
void GuiButtonWithBackground::draw() {
    if (!m_contentSprite) return;
    m_contentSprite->removeChildren();
    m_contentSprite->addChild(m_content);
    if (m_caption.empty()) return;
    // The caption lives on only as a bitmap: the label is drawn once and destroyed.
    auto label = platform::make<GuiTextQuick>(m_caption, m_captionSize, m_captionColor, m_captionFont, m_strokeColor);
    platform::BitmapPtr bitmap = DrawingTools::CreateBitmap(*label);
    label->destroy();
    m_contentSprite->addChild(bitmap);
    // The caption sits at the origin while the button is measured, so its final offset does not
    // enter the sizes read below.
    bitmap->setX(0);
    bitmap->setY(0);
    bitmap->setX((width() - bitmap->width()) * 0.5);
    // On a button 200 by 50, a caption of 80 by 20 with a displacement of 3 lands at x 60 and y
    // 18. The displacement is unsigned, so it moves the caption down.
    bitmap->setY((height() - bitmap->height()) * 0.5 + m_captionDisplacement);
}

bool GuiButtonWithBackground::dragging() const { return m_dragSensitive && DraggingParsers::IsDragged(); }

bool GuiButtonWithBackground::passesGates() const {
    // A button made with useEnableMouse false ignores the global switch and answers to the drag
    // and enabled tests alone.
    if (!GuiModuleSettings::ENABLE_MOUSE && m_useEnableMouse) return false;
    return !dragging() && m_enabled;
}

void GuiButtonWithBackground::onMouseClick(platform::MouseEvent&) {
    if (!passesGates()) return;
    // Recorded before the action runs, and also when the action is merely put off to the timer, so
    // simulateClick does not run it a second time.
    if (m_simulatedTaken) *m_simulatedTaken = true;
    if (doubleClickEnabled()) {
        // The timer is made on the first accepted click and reused afterwards. Clicks at 0 and 200
        // ms without a double click lead to one action at about 450 ms.
        if (!m_clickTimer) {
            m_clickTimer = std::make_shared<platform::Timer>(DOUBLE_CLICK_DELAY, 1);
            m_clickTimer->addEventListener(platform::TimerEvent::TIMER_COMPLETE,
                                           platform::bind(this, &GuiButtonWithBackground::onClickTimer));
        } else {
            m_clickTimer->reset();
        }
        m_clickTimer->start();
        return;
    }
    doClick();
}

void GuiButtonWithBackground::onClickTimer(platform::TimerEvent&) { doClick(); }

void GuiButtonWithBackground::onMouseDoubleClick(platform::MouseEvent&) {
    // The timer exists once a click has been accepted in double-click mode, so a double click with
    // no such click before it is ignored.
    if (!passesGates() || !m_clickTimer) return;
    // Stopping the timer cancels the waiting single click; without this both actions would run.
    m_clickTimer->stop();
    if (m_simulatedTaken) *m_simulatedTaken = true;
    doDoubleClick();
}

void GuiButtonWithBackground::doClick() {
    GuiGeneralButton::doClick();
    if (m_onClick) {
        // The callback may destroy the button or replace the stored function, so a local copy
        // keeps the running function alive. The other callbacks here are copied for the same
        // reason.
        const auto callback = m_onClick;
        callback();
    }
}

void GuiButtonWithBackground::doDoubleClick() {
    GuiGeneralButton::doDoubleClick();
    if (m_onDoubleClick) {
        const auto callback = m_onDoubleClick;
        callback();
    }
}

// When a gate refuses the event, or no listener is registered, the flag stays false and the stored
// action runs directly. That path skips the report and the sound, which belong to doClick.
void GuiButtonWithBackground::simulateClick() {
    bool taken = false;
    if (hasEventListener(platform::MouseEvent::CLICK)) {
        SimulatedDispatch during(m_simulatedTaken, taken);
        dispatchEvent(std::make_shared<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }
    if (!taken && m_onClick) {
        const auto callback = m_onClick;
        callback();
    }
}

// Before a first accepted click there is no timer, so the handler declines and the double-click
// function is called directly.
void GuiButtonWithBackground::simulateDoubleClick() {
    bool taken = false;
    if (hasEventListener(platform::MouseEvent::DOUBLE_CLICK)) {
        SimulatedDispatch during(m_simulatedTaken, taken);
        dispatchEvent(std::make_shared<platform::MouseEvent>(platform::MouseEvent::DOUBLE_CLICK));
    }
    if (!taken && m_onDoubleClick) {
        const auto callback = m_onDoubleClick;
        callback();
    }
}

void GuiButtonWithBackground::setText(const platform::String& value) {
    m_caption = value;
    draw();
}

void GuiButtonWithBackground::setTextColor(uint32_t value) {
    if (value == m_captionColor) return;
    m_captionColor = value;
    draw();
}

void GuiButtonWithBackground::setEnableDoubleClick(bool value) {
    setDoubleClickEnabled(value);
    // Built the same way for both branches, so that removal names the same object and method as
    // registration.
    const platform::Listener listener = platform::bind(this, &GuiButtonWithBackground::onMouseDoubleClick);
    if (value) {
        addEventListener(platform::MouseEvent::DOUBLE_CLICK, listener);
        setMouseChildren(false);
    } else {
        // The qualified call goes straight to Sprite's version, without virtual dispatch.
        platform::Sprite::removeEventListener(platform::MouseEvent::DOUBLE_CLICK, listener);
        setMouseChildren(true);
    }
}

// Releases the content, the callbacks and the timer after the base has been torn down. With the
// sprite gone, a later setText stores its value without drawing, and a later doClick finds no
// callback to run.
void GuiButtonWithBackground::destroy() {
    GuiGeneralButton::destroy();
    if (m_contentSprite) m_contentSprite->removeChildren();
    removeChildren();
    m_content.reset();
    m_contentSprite.reset();
    m_caption.clear();
    m_onClick = nullptr;
    m_onDoubleClick = nullptr;
    if (m_clickTimer) {
        // A click still waiting for its 250 ms must not fire on a destroyed button.
        m_clickTimer->stop();
        m_clickTimer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE,
                                          platform::bind(this, &GuiButtonWithBackground::onClickTimer));
        m_clickTimer.reset();
    }
}

}  // namespace pimora
