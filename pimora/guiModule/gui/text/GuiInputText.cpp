/*
 * Builds an editable text element from two layers, a drawn background below and a platform text
 * field above. The constructor turns design units into pixels and calls redraw, which creates the
 * field once and then configures that same field again on later calls. Setters either store a
 * value and redraw, or change the field in place and leave its text alone. Focus events from the
 * field repaint the background and go out again from the element. After destroy the field and
 * layers are gone, and calls that need them throw TypeError.
 */
#include "pimora/guiModule/gui/text/GuiInputText.hpp"

#include <algorithm>

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/FocusEvent.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiInputText, u"guiModule.gui.text::GuiInputText", &GuiElement::staticClassInfo())

namespace {
uint32_t fieldWidth(double designWidth, int32_t margin) {
    // Subtracts in signed 64 bits and clamps before the cast: a scaled width of 20 with a margin
    // of 25 gives -5 and so 0, where unsigned arithmetic would wrap to a huge width.
    return static_cast<uint32_t>(std::max<int64_t>(0, int64_t(ScalingFactors::getScaleNum(designWidth)) - margin));
}
}  // namespace

// WIDTH_MARGIN is initialised from the showBorder parameter because m_showBorder is declared later
// and has no value yet at that point.
GuiInputText::GuiInputText(platform::MakeKey makeKey, double textFieldWidth, uint32_t fSize, uint32_t fColor,
                           const platform::String& fName, bool showBorder,
                           std::shared_ptr<GuiTextBoarderDesc> borderDesc, const platform::String& id,
                           double borderHeight)
    : GuiElement(makeKey, id),
      RECTANGLE_FILLETE(ScalingFactors::getScaleNum(10)),
      HEIGHT_MERGIN(ScalingFactors::getScaleNum(13)),
      WIDTH_MARGIN(showBorder ? ScalingFactors::getScaleNum(BASIC_WIDTH_MARGIN) : 0),
      m_originalSize(fSize),
      m_showBorder(showBorder),
      m_height(borderHeight) {
    const uint32_t size = fSize == NO_VALUE ? GuiModuleSettings::TEXT_SIZE : fSize;
    m_color = fColor == NO_VALUE ? GuiModuleSettings::TEXT_COLOR : fColor;
    m_font = fName.empty() ? GuiModuleSettings::TEXT_FONT : fName;
    // A scaled size of 14 gives 15 pixels. m_originalSize keeps the argument as given, NO_VALUE
    // included.
    m_size = static_cast<uint32_t>(ScalingFactors::getScaleNum(size) + 1);
    // Never null from here on, so drawBackground reads it unchecked. A record passed in stays
    // shared with the caller.
    m_borderDesc = borderDesc ? std::move(borderDesc) : std::make_shared<GuiTextBoarderDesc>();
    m_width = fieldWidth(textFieldWidth, WIDTH_MARGIN);
    m_backgroundLayer = platform::make<platform::Sprite>();
    m_textLayer = platform::make<platform::Sprite>();
    // Added first so that it lies under the text layer.
    addChild(m_backgroundLayer);
    addChild(m_textLayer);
    redraw();
}

// The listeners capture this, and m_text is public, so the field may outlive the element through
// another holder.
GuiInputText::~GuiInputText() { dropFieldListeners(); }

platform::TextField& GuiInputText::field() const {
    if (!m_text) throw platform::TypeError(u"GuiInputText has been destroyed: it has no text field");
    return *m_text;
}

void GuiInputText::redraw() {
    if (!m_backgroundLayer) throw platform::TypeError(u"GuiInputText has been destroyed: it cannot be redrawn");
    m_backgroundLayer->graphics().clear();
    // Only takes the field off the layer; m_text still owns it, and it is added back below.
    m_textLayer->removeChildren();

    platform::TextFormat format(m_font, double(m_size), m_color);
    if (m_textAlign) format.align = *m_textAlign;
    format.leftMargin = 1;

    if (!m_text) {
        m_text = platform::make<platform::TextField>();
        // The element owns the field; the listeners go with the field or the element,
        // whichever is first (see dropFieldListeners).
        platform::Listener in([this](platform::Event& e) { onFieldFocus(e, true); });
        platform::Listener out([this](platform::Event& e) { onFieldFocus(e, false); });
        // The tokens let dropFieldListeners remove these two listeners without keeping the
        // Listener objects.
        m_focusInToken = in.token();
        m_focusOutToken = out.token();
        m_text->addEventListener(platform::FocusEvent::FOCUS_IN, in);
        m_text->addEventListener(platform::FocusEvent::FOCUS_OUT, out);
    }
    platform::TextField& f = *m_text;
    f.setEmbedFonts(true);
    // Must precede setText, because a default format applies only to text set after it.
    f.setDefaultTextFormat(format);
    f.setWidth(m_width);
    // Without a given height, a pixel size of 15 gives a field 19 high.
    f.setHeight(std::isnan(m_height) ? double(m_size + 4) : m_height);
    f.setType(platform::TextFieldType::INPUT);
    f.setBorder(false);
    f.setSelectable(true);
    f.setText(m_strText);
    f.setMultiline(m_multiline);
    f.setWordWrap(m_multiline);

    if (m_showBorder) {
        // Drawn before the field is placed, since the centring reads the background's size. A
        // field 125 wide with a margin of 25 gets a background of 150 and sits at x 12.5.
        drawBackground(false);
        f.setX((m_backgroundLayer->width() - f.width()) * 0.5);
        f.setY((m_backgroundLayer->height() - f.height()) * 0.5);
    }
    m_textLayer->addChild(m_text);
    if (debugMode()) redrawDebug();
}

void GuiInputText::drawBackground(bool focused) {
    if (!m_backgroundLayer) throw platform::TypeError(u"GuiInputText has been destroyed: it has no background");
    platform::Graphics& g = m_backgroundLayer->graphics();
    g.clear();
    if (focused) {
        g.lineStyle(0.5, m_borderDesc->outlineColor, 0.7, true);
        g.beginFill(m_borderDesc->focusBorderColor, 0.9);
    } else {
        g.beginFill(m_borderDesc->regularBorderColor, 1);
    }
    // Pixel size 15 with a scaled margin of 13 gives 28; around a field of 19 that leaves 4.5
    // above and below. A given height applies to both, so y is 0.
    const double h = std::isnan(m_height) ? double(m_size + HEIGHT_MERGIN) : m_height;
    g.drawRoundRect(0, 0, double(m_width) + WIDTH_MARGIN, h, RECTANGLE_FILLETE, RECTANGLE_FILLETE);
    g.endFill();
}

void GuiInputText::onFieldFocus(platform::Event& e, bool focused) {
    if (m_showBorder) drawBackground(focused);
    // Sends a copy because e is still being dispatched by the field.
    dispatchEvent(e.clone());
}

void GuiInputText::dropFieldListeners() {
    // The destructor comes here again after destroy, when the field has already been released.
    if (!m_text) return;
    m_text->removeEventListenerByToken(platform::FocusEvent::FOCUS_IN, m_focusInToken);
    m_text->removeEventListenerByToken(platform::FocusEvent::FOCUS_OUT, m_focusOutToken);
}

platform::String GuiInputText::text() const { return field().text(); }

void GuiInputText::setText(const platform::String& v) {
    m_strText = v;
    field().setText(v);
}

void GuiInputText::setTextAlign(const std::optional<platform::String>& value) {
    // An unchanged value must not redraw, as that would replace what the user has typed.
    if (value == m_textAlign) return;
    m_textAlign = value;
    redraw();
}

void GuiInputText::setWdt(double value) {
    m_width = fieldWidth(value, WIDTH_MARGIN);
    redraw();
}

void GuiInputText::setMultiline(bool val) {
    m_multiline = val;
    redraw();
}

void GuiInputText::setSize(double s) {
    // Fetched first so that a destroyed element throws before any member changes. setColor does
    // the same.
    platform::TextField& f = field();
    m_size = static_cast<uint32_t>(ScalingFactors::getScaleNum(s));
    // Changes the default format only, so text already shown keeps its old size until it is set
    // again.
    f.setDefaultTextFormat(platform::TextFormat(m_font, double(m_size), m_color));
}

void GuiInputText::setColor(uint32_t c) {
    platform::TextField& f = field();
    m_color = c;
    f.setDefaultTextFormat(platform::TextFormat(m_font, double(m_size), m_color));
    f.setTextColor(c);
}

void GuiInputText::setMaxChars(int val) { field().setMaxChars(val); }

void GuiInputText::setDisplayAsPassword(bool val) { field().setDisplayAsPassword(val); }

void GuiInputText::setBackgroundColor(uint32_t c) {
    m_showBorder = true;
    m_borderDesc->regularBorderColor = c;
    // Set before drawing, which adds it to m_width. An element built borderless with a field of
    // 150 gets a background of 175 at a scaled margin of 25, and the next setWdt takes the margin
    // off the field.
    WIDTH_MARGIN = ScalingFactors::getScaleNum(BASIC_WIDTH_MARGIN);
    drawBackground(false);
}

double GuiInputText::resizeHeight() const { return field().height(); }

void GuiInputText::setResizeHeight(double val) {
    // Read before redraw, which puts m_strText back. If "ab" was set and "abcd" typed, "abcd"
    // survives here, but m_strText stays "ab" for later redraws.
    const platform::String kept = field().text();
    m_height = val;
    redraw();
    field().setText(kept);
}

platform::Stage* GuiInputText::focusStage() const {
    // Falls back to the settings' stage while the element is not on one; the result may be null.
    // forceFocusIn throws then, clearforceFocusIn does nothing.
    if (platform::Stage* s = stage()) return s;
    return GuiModuleSettings::STAGE_REF().get();
}

void GuiInputText::forceFocusIn() {
    platform::TextField& f = field();
    platform::Stage* s = focusStage();
    if (!s) throw platform::TypeError(u"GuiInputText.forceFocusIn: there is no stage to focus on");
    s->setNeedsSoftKeyboard(true);
    f.requestSoftKeyboard();
    s->setFocus(m_text);
}

void GuiInputText::clearforceFocusIn() {
    platform::Stage* s = focusStage();
    if (!s) return;
    s->setFocus(s->sharedAs<platform::InteractiveObject>());
}

void GuiInputText::destroy() {
    GuiElement::destroy();
    removeChildren();
    // Needs m_text, so it must come before the reset.
    dropFieldListeners();
    m_text.reset();
    m_backgroundLayer.reset();
    m_textLayer.reset();
}

}  // namespace pimora
