/*
 * Lays out a label and an arrow side by side and runs a stored action after the click report. One
 * picture serves both directions: nested sprites turn it, mirror it and then place it.
 */
#include "lexiquill/gui/buttons/MoveToBtn.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/assets/AppPictures.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(MoveToBtn, u"lexiquill.gui.buttons::MoveToBtn", &LexiquillBtn::staticClassInfo())

MoveToBtn::MoveToBtn(platform::MakeKey makeKey, const platform::String& id, bool right, std::function<void()> action,
                     const platform::String& label)
    : LexiquillBtn(makeKey, id), m_action(std::move(action)) {
    m_label = platform::make<pimora::GuiTextQuick>(label, 40, LABEL_COLOR, Globals::defTitleFont);
    build(right);
}

void MoveToBtn::build(bool right) {
    m_right = right;
    // A second build() replaces the arrow but keeps the label, which is only moved and added
    // again.
    if (m_arrow) removeChild(m_arrow);
    // "backIcon" points down; a quarter turn clockwise makes it point left.
    auto picture = AppPictures::picture(u"backIcon");
    const double w = picture->width(), h = picture->height();
    picture->setX(-w / 2);
    picture->setY(-h / 2);
    auto turned = platform::make<platform::Sprite>();
    turned->addChild(picture);
    turned->setRotation(90);
    // Mirrored after the turn, around the arrow's centre, it points right.
    auto mirrored = platform::make<platform::Sprite>();
    mirrored->addChild(turned);
    if (right) mirrored->setScaleX(-1);
    m_arrow = platform::make<platform::Sprite>();
    m_arrow->addChild(mirrored);
    // The picture is centred on the origin, so half its turned size brings its top left corner to
    // (0, 0): with w = 60 and h = 30 the shift is (15, 30) and the arrow covers 30 x 60.
    mirrored->setX(h / 2);  // the turned picture is h wide and w high
    mirrored->setY(w / 2);
    const double gap = pimora::ScalingFactors::getScaleNum(15);
    const double arrowW = h, arrowH = w;
    if (right) {
        m_label->setX(0);
        m_arrow->setX(m_label->width() + gap);
    } else {
        m_arrow->setX(0);
        m_label->setX(arrowW + gap);
    }
    m_arrow->setY(0);
    m_label->setY((arrowH - m_label->height()) / 2);
    addChild(m_label);
    addChild(m_arrow);
}

double MoveToBtn::height() const { return m_label->height(); }

void MoveToBtn::onClick(platform::MouseEvent& e) {
    LexiquillBtn::onClick(e);
    if (m_action) {
        // The action may destroy the button, and destroy() clears m_action; the local copy keeps
        // the running function alive until it returns.
        const auto action = m_action;
        action();
    }
}

void MoveToBtn::destroy() {
    if (m_label) m_label->destroy();
    // Dropping the action also frees whatever it captured.
    m_action = nullptr;
    LexiquillBtn::destroy();
}

}  // namespace lexiquill
