/*
 * Puts an editable text box above a stage's display tree, imitating a native text view. An inner
 * text field that is not on the tree does the editing and layout; this class gives it a position,
 * a format, the keyboard and its pointer presses. Stage listeners catch presses before the tree
 * does, focus is registered with the stage's input so that typed text and keys arrive here and are
 * passed on, and an overlay layer paints the field through a clip. A stage has to be set before
 * focus can be assigned, and after disposal most setters throw.
 */
#include "platform/text/TextInputOverlay.hpp"

#include <cmath>

#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/RenderContext.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/FocusEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/display/OverlayLayer.hpp"
#include "platform/input/StageInput.hpp"
#include "platform/text/TextField.hpp"

namespace platform {

// The text area inside: an input field that has the keyboard when the overlay has it.
class TextInputOverlay::Editor : public TextField {
public:
    Editor(MakeKey makeKey, const TextInputOverlay* owner) : TextField(makeKey), m_owner(owner) {}
    // The stage's focus is never this field, so the answer comes from the overlay's own flag. The
    // owner is null once the overlay is being destroyed.
    bool hasFocus() const override { return m_owner && m_owner->m_focused; }
    const TextInputOverlay* m_owner;
};

TextInputOverlay::TextInputOverlay(bool multiline)
    : m_multiline(multiline), m_fontFamily(u"_sans") {
    m_field = make<Editor>(this);
    m_field->setType(TextFieldType::INPUT);
    m_field->setMultiline(multiline);
    m_field->setWordWrap(multiline);
    m_field->setSelectable(true);
    applyFormat();
    // The field's change is raised again as a fresh event, so listeners hear it from the overlay
    // and need not know the inner field.
    m_field->addEventListener(EventType::CHANGE, [this](Event&) { dispatchEvent(std::make_shared<Event>(EventType::CHANGE)); });
}

TextInputOverlay::~TextInputOverlay() {
    // Cut before the detach below, so that from here on the field reports no focus instead of
    // reading an overlay that is going away.
    if (m_field) m_field->m_owner = nullptr;
    setStage(nullptr);
}

TextField& TextInputOverlay::field() { return *m_field; }

void TextInputOverlay::checkLive() const {
    if (m_disposed) throw IllegalOperationError(u"The text input overlay has been disposed.");
}

void TextInputOverlay::changed() {
    // It paints only inside its view port (a caret at its edge reaches a pixel out).
    if (auto stage = m_stage.lock(); stage && m_layer) {
        Rectangle r = m_viewPort;
        r.inflate(2, 2);
        OverlayLayer::invalidate(stage.get(), r);
    }
}

// The default format covers text still to come; text already in the field keeps its old look
// unless it is formatted too. Only font, size and colour are set, so the field's other format
// members stay.
void TextInputOverlay::applyFormat() {
    TextFormat f;
    f.font = m_fontFamily;
    f.size = m_fontSize;
    f.color = m_color;
    m_field->setDefaultTextFormat(f);
    if (m_field->length() > 0) m_field->setTextFormat(f);
    changed();
}

void TextInputOverlay::setViewPort(const Rectangle& r) {
    checkLive();
    // Checked before anything changes, so a rejected rectangle leaves the old one in force. The
    // finite test is needed for NaN, which would pass the comparison with 0.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height) ||
        r.width < 0 || r.height < 0)
        throw RangeError(u"The view port needs a finite position and a size of 0 or more.");
    changed();  // where it was
    m_viewPort = r;
    m_field->setWidth(r.width);
    m_field->setHeight(r.height);
    changed();
}

void TextInputOverlay::setVisible(bool v) {
    checkLive();
    if (v == m_visible) return;
    m_visible = v;
    // A hidden overlay must not go on receiving keys. Showing it again does not bring the focus
    // back.
    if (!v) releaseFocus();
    changed();
}

void TextInputOverlay::setStage(const std::shared_ptr<Stage>& stage) {
    auto old = m_stage.lock();
    // The stage is held weakly, so a null old stage may also mean one that has died. A layer still
    // registered then shows that there is cleanup left to do.
    if (old == stage && (stage || m_layer == 0)) return;
    // Only attaching needs a live overlay; detaching has to work from the destructor after
    // disposal.
    if (stage) checkLive();
    // Has to come before m_stage is replaced, because releasing looks up the old stage to hand the
    // keyboard back.
    releaseFocus();
    if (old) {
        old->removeEventListenerByToken(MouseEvent::MOUSE_DOWN, m_tokens[0], true);
        old->removeEventListenerByToken(MouseEvent::MOUSE_DOWN, m_tokens[1], false);
        old->removeEventListenerByToken(MouseEvent::MOUSE_UP, m_tokens[2], true);
        old->removeEventListenerByToken(MouseEvent::CLICK, m_tokens[3], true);
    }
    if (m_layer) {
        OverlayLayer::remove(m_layer);
        m_layer = 0;
    }
    m_stage = stage;
    if (!stage) return;
    // Presses: capture for those aimed at the tree (so they can be swallowed), and at-target
    // for those on the bare stage.
    Listener capture([this](Event& e) { onStagePress(static_cast<MouseEvent&>(e)); });
    Listener atStage([this](Event& e) {
        // A listener without capture also hears presses bubbling up from children. Without the
        // phase test, a press outside the view port would be handled twice.
        if (e.eventPhase() == EventPhase::AtTarget) onStagePress(static_cast<MouseEvent&>(e));
    });
    Listener up([this](Event& e) { onStagePointer(static_cast<MouseEvent&>(e)); });
    Listener click([this](Event& e) { onStagePointer(static_cast<MouseEvent&>(e)); });
    // The tokens are what setStage later removes the listeners by, with the same capture flags as
    // used here.
    m_tokens[0] = capture.token();
    m_tokens[1] = atStage.token();
    m_tokens[2] = up.token();
    m_tokens[3] = click.token();
    stage->addEventListener(MouseEvent::MOUSE_DOWN, capture, true);
    stage->addEventListener(MouseEvent::MOUSE_DOWN, atStage, false);
    stage->addEventListener(MouseEvent::MOUSE_UP, up, true);
    stage->addEventListener(MouseEvent::CLICK, click, true);
    m_layer = OverlayLayer::add(stage.get(), [this](cairo_t* cr) { paint(cr); });
}

// One character replaces another, so "a\rb" becomes "a\nb" and selection indices fit both forms.
String TextInputOverlay::text() const {
    // A native view hands out "\n" line breaks.
    String t = m_field->text();
    for (char16_t& c : t)
        if (c == u'\r') c = u'\n';
    return t;
}

void TextInputOverlay::setText(StringView text) {
    checkLive();
    m_field->setText(text);
    changed();
}

void TextInputOverlay::setColor(uint32_t rgb) {
    checkLive();
    // Drops anything above 24 bits: 0xFF112233 is kept as 0x112233.
    m_color = rgb & 0xFFFFFF;
    applyFormat();
}

void TextInputOverlay::setFontFamily(StringView family) {
    checkLive();
    m_fontFamily = String(family);
    applyFormat();
}

void TextInputOverlay::setFontSize(int px) {
    checkLive();
    // Sizes below 1 are raised to 1 instead of being refused, so 0 and -5 both give 1.
    m_fontSize = std::max(1, px);
    applyFormat();
}

void TextInputOverlay::setEditable(bool v) {
    checkLive();
    m_editable = v;
    // Turning editing off does not release the focus: typed text is then dropped in hostTextInput,
    // while keys still go to the field.
    m_field->setType(v ? TextFieldType::INPUT : TextFieldType::DYNAMIC);
    changed();
}

bool TextInputOverlay::displayAsPassword() const { return m_field->displayAsPassword(); }

void TextInputOverlay::setDisplayAsPassword(bool v) {
    checkLive();
    m_field->setDisplayAsPassword(v);
    changed();
}

int TextInputOverlay::maxChars() const { return m_field->maxChars(); }

void TextInputOverlay::setMaxChars(int v) { m_field->setMaxChars(v); }

void TextInputOverlay::setAutoCapitalize(StringView v) {
    if (v != AutoCapitalize::NONE && v != AutoCapitalize::WORD && v != AutoCapitalize::SENTENCE &&
        v != AutoCapitalize::ALL)
        throw ArgumentError(u"Unknown autoCapitalize value \"" + String(v) + u"\".");
    m_autoCapitalize = String(v);
}

void TextInputOverlay::setReturnKeyLabel(StringView v) {
    if (v != ReturnKeyLabel::DEFAULT && v != ReturnKeyLabel::DONE && v != ReturnKeyLabel::GO &&
        v != ReturnKeyLabel::NEXT && v != ReturnKeyLabel::SEARCH)
        throw ArgumentError(u"Unknown returnKeyLabel value \"" + String(v) + u"\".");
    m_returnKeyLabel = String(v);
}

// The anchor is whichever end the caret is not at. With a selection from 3 to 7, a caret at 7
// gives 3 and a caret at 3 gives 7; with nothing selected both ends are the same.
long TextInputOverlay::selectionAnchorIndex() const {
    // The field keeps anchor and caret; begin/end are their order.
    return m_field->caretIndex() == m_field->selectionEndIndex() ? m_field->selectionBeginIndex()
                                                                : m_field->selectionEndIndex();
}

long TextInputOverlay::selectionActiveIndex() const { return m_field->caretIndex(); }

void TextInputOverlay::selectRange(long anchor, long active) {
    checkLive();
    m_field->setSelection(anchor, active);
    changed();
}

void TextInputOverlay::assignFocus() {
    checkLive();
    auto stage = m_stage.lock();
    StageInput* input = stage ? StageInput::of(stage.get()) : nullptr;
    if (!input) throw IllegalOperationError(u"The text input overlay is not on a stage that takes input.");
    // Already focused: no second FOCUS_IN is raised.
    if (m_focused) return;
    // The tree loses the keyboard to the native view.
    if (stage->focus()) stage->setFocus(nullptr);
    input->setOverlayFocus(this);
    m_focused = true;
    dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN, false));
    changed();
}

void TextInputOverlay::releaseFocus() {
    if (!m_focused) return;
    // Cleared before any outside call, so a listener that ends up here again returns at once.
    m_focused = false;
    if (auto stage = m_stage.lock()) {
        // Gives the keyboard up only if this overlay still holds it, so another one that has taken
        // it meanwhile keeps it.
        if (StageInput* input = StageInput::of(stage.get()); input && input->overlayFocus() == this)
            input->setOverlayFocus(nullptr);
    }
    dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT, false));
    changed();
}

bool TextInputOverlay::inside(double x, double y) const {
    return m_visible && !m_disposed && m_viewPort.contains(x, y);
}

// A press outside drops the focus but travels on to its target.
void TextInputOverlay::onStagePress(MouseEvent& e) {
    if (!inside(e.stageX, e.stageY)) {
        releaseFocus();
        return;
    }
    // A native view takes the press; what lies beneath never hears of it.
    e.stopImmediatePropagation();
    assignFocus();
    // Stage to field coordinates: with the view port at (50, 20), a press at (60, 25) lands at
    // (10, 5). Shift keeps the existing anchor and moves just the caret.
    long caret = m_field->caretIndexAtPoint(e.stageX - m_viewPort.x, e.stageY - m_viewPort.y);
    m_field->setSelection(e.shiftKey ? selectionAnchorIndex() : caret, caret);
    changed();
}

// Releases and clicks inside are swallowed as well, or the tree would see the end of a press it
// never saw begin. Focus is left alone.
void TextInputOverlay::onStagePointer(MouseEvent& e) {
    if (inside(e.stageX, e.stageY)) e.stopImmediatePropagation();
}

void TextInputOverlay::hostTextInput(const String& text) {
    if (m_disposed || !m_editable) return;
    m_field->hostTextInput(text);
    changed();
}

void TextInputOverlay::hostKeyDown(const KeyboardEvent& event) {
    if (m_disposed) return;
    m_field->hostKeyDown(event);
    changed();
}

void TextInputOverlay::paint(cairo_t* cr) const {
    if (!m_visible || m_disposed) return;
    paintContent(cr);
}

// Ignores visibility, which paint checks and the snapshot does not want. Save and restore keep the
// shift and the clip from leaking into later drawing on the same context.
void TextInputOverlay::paintContent(cairo_t* cr) const {
    if (m_viewPort.width <= 0 || m_viewPort.height <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, m_viewPort.x, m_viewPort.y);
    cairo_rectangle(cr, 0, 0, m_viewPort.width, m_viewPort.height);
    cairo_clip(cr);
    RenderContext ctx;
    m_field->renderContent(cr, ctx);
    cairo_restore(cr);
}

void TextInputOverlay::drawViewPortToBitmapData(BitmapData& bitmap) const {
    checkLive();
    if (!m_stage.lock()) throw IllegalOperationError(u"The text input overlay is not on a stage.");
    if (bitmap.disposed()) throw ArgumentError(u"The bitmap data has been disposed.");
    // Compared after rounding: a view port of 100.4 x 20.5 needs a bitmap of 100 x 21.
    if (bitmap.width() != static_cast<int>(std::lround(m_viewPort.width)) ||
        bitmap.height() != static_cast<int>(std::lround(m_viewPort.height)))
        throw ArgumentError(u"The bitmap's size must be the view port's size.");
    cairo_surface_t* surface = bitmap.surface();
    cairo_t* cr = cairo_create(surface);
    // Wipes the bitmap to transparent first, then returns to normal blending for the text.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Cancels the shift paintContent makes, so the view port's corner falls on pixel (0, 0)
    // wherever it is on the stage.
    cairo_translate(cr, -m_viewPort.x, -m_viewPort.y);
    // Shown or not, the snapshot is of what the view port holds.
    paintContent(cr);
    cairo_destroy(cr);
    // Pending drawing has to reach the pixels before the bitmap is reported as changed.
    cairo_surface_flush(surface);
    bitmap.markChanged();
}

void TextInputOverlay::dispose() {
    if (m_disposed) return;
    // Detaches while still live, so listeners of the resulting FOCUS_OUT can use the overlay
    // without an exception.
    setStage(nullptr);
    m_disposed = true;
    changed();
}

}  // namespace platform
