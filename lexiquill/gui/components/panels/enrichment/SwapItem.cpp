/*
 * Draws one accordion row and reports taps on it. Two flags, m_opened and enable, hold its state;
 * open, close, lockClose and unlock set them and call layout, which derives every position and
 * visibility from them. The row never opens itself on a tap: it tells its owner, which calls open
 * or close and restacks the rows.
 */
#include "lexiquill/gui/components/panels/enrichment/SwapItem.hpp"

#include "lexiquill/assets/AppPictures.hpp"
#include "lexiquill/gui/components/panels/PanelLine.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapEvent.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/geom/ColorTransform.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SwapItem, u"lexiquill.gui.components.panels.enrichment::SwapItem",
                           &LexiquillBtn::staticClassInfo())

double SwapItem::GAP() { return pimora::ScalingFactors::getScaleNum(20); }

SwapItem::SwapItem(platform::MakeKey makeKey, platform::EventDispatcher* sc, double wdt, double hgtClose,
                   double hgtOpen, const std::optional<platform::String>& title, const std::function<void()>&,
                   bool open, const platform::String& id)
    : LexiquillBtn(makeKey, id),
      m_sc(sc),
      m_wdt(wdt),
      m_hgtClose(hgtClose),
      m_hgtOpen(hgtOpen),
      m_opened(open),
      m_titleText(title.value_or(u"")) {}

// Makes the parts that layout uses without null checks, so open, close and unlock need this to
// have run.
void SwapItem::postConstruct() {
    LexiquillBtn::postConstruct();
    m_title = platform::make<pimora::GuiTextQuick>(m_titleText, 35, Globals::regularColor, Globals::defTitleFont);
    m_openBtn = AppPictures::picture(u"backIcon");
    platform::ColorTransform tint;
    tint.setColor(Globals::regularColor);
    m_openBtn->setColorTransform(tint);
    m_titleBtn = pimora::ShapeFactory::createRect(m_wdt, m_hgtClose, 0, 0);
    m_line = platform::make<PanelLine>(id() + u"line", m_wdt, Globals::enrichmentLineColor);
    m_holder = platform::make<platform::Sprite>();
    m_holder->addChild(m_titleBtn);
    m_holder->addChild(m_title);
    m_holder->addChild(m_openBtn);
    m_holder->addChild(m_line);
    addChild(m_holder);
    // A virtual call, made here and not in the constructor so that it reaches the row class, whose
    // area exists by now.
    m_mainArea = getMainArea();
    layout();
}

void SwapItem::open() {
    m_opened = true;
    layout();
}

void SwapItem::close() {
    m_opened = false;
    layout();
}

void SwapItem::lockClose() {
    enable = false;
    close();
}

// Makes the row tappable again but does not reopen it.
void SwapItem::unlock() {
    enable = true;
    layout();
}

// The extra 1 leaves room for the separator line: a closed height of 81 reports 82.
double SwapItem::height() const { return (m_opened ? m_hgtOpen : m_hgtClose) + 1; }

void SwapItem::layout() {
    m_titleBtn->setHeight(m_opened ? m_hgtOpen : m_hgtClose);
    m_title->setX(GAP());
    // Centred in the closed height even while open, so the title does not move when the row opens.
    m_title->setY((m_hgtClose - m_title->height()) / 2);
    m_title->setAlpha(enable ? 1 : 0.3);
    m_openBtn->setX(m_wdt - m_openBtn->width() - Globals::EDIT_AREA_INNER_X_GAP);
    m_openBtn->setY((m_hgtClose - m_openBtn->height()) / 2);
    m_openBtn->setVisible(!m_opened && enable);
    m_line->setY(m_opened ? m_hgtOpen : m_hgtClose);
    if (!m_mainArea) return;
    if (m_opened) {
        m_mainArea->setX(GAP());
        // The area starts under the title band; being hgtOpen - hgtClose high, it ends at the
        // separator line.
        m_mainArea->setY(m_hgtClose);
        addChild(m_mainArea);
    } else if (m_mainArea->parent() == this) {
        // The parent check is needed because layout also runs on closed rows whose area was never
        // added or is already removed.
        removeChild(m_mainArea);
    }
}

void SwapItem::onClick(platform::MouseEvent& e) {
    if (!enable) return;
    LexiquillBtn::onClick(e);
    // An open row stays open when tapped: the click has been reported by the base class, but no
    // event goes to the owner.
    if (m_opened || !m_sc) return;
    m_sc->dispatchEvent(std::make_shared<SwapEvent>(SwapEvent::SWAP_ITEM_CLICKED, id(), true));
}

}  // namespace lexiquill
