/*
 * Lays out the card and runs one translation at a time. The constructor places what belongs to the
 * display tree; the source pane follows from a timer and pushes the output pane down. A tap hides
 * the pane, raises the loading overlay and starts a loader; success and failure both drop the
 * loader, take the overlay away and show the pane again. Two timers hold the card weakly, and the
 * one that returns the pane can be cancelled. The pane is reached through Globals::fromTranslate
 * for hiding and showing, but through the card's own member for its text.
 */
#include "lexiquill/gui/components/TranslatorEditArea.hpp"

#include <algorithm>
#include <cmath>

#include "lexiquill/gui/buttons/CopyTextBtn.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/buttons/ShareBtn.hpp"
#include "lexiquill/gui/components/ChooseLang.hpp"
#include "lexiquill/gui/components/FromTranslator.hpp"
#include "lexiquill/gui/components/ToTranslator.hpp"
#include "lexiquill/gui/components/panels/PanelLine.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/net/URLRequestMethod.hpp"
#include "platform/net/URLVariables.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(TranslatorEditArea, u"lexiquill.gui.components::TranslatorEditArea",
                           &EditAreaAbstrcat::staticClassInfo())

namespace {
int32_t s(double n) { return pimora::ScalingFactors::getScaleNum(n); }
constexpr uint32_t kPaneDelayMs = 100;
constexpr uint32_t kReturnDelayMs = 800;
}  // namespace

TranslatorEditArea::TranslatorEditArea(platform::MakeKey makeKey, const platform::String& id, double inputTextY)
    : EditAreaAbstrcat(makeKey, id), m_inputTextY(inputTextY) {
    using pimora::GuiModuleSettings;
    m_w = GuiModuleSettings::STAGE_WIDTH - Globals::LEFT_GAP;
    double menuBottom = 0;
    // The card's height is measured down from the menu button, so that button must already be in
    // its place on the stage. Without one the measure starts at 0.
    if (const auto& menu = Globals::menuBtn()) menuBottom = pimora::GeometricTools::getStageY(*menu) + menu->height() / 2;
    m_h = GuiModuleSettings::STAGE_HEIGHT - menuBottom - 2 * s(20) - Globals::MENU_BTN_GAP - Globals::BANNER_HEIGHT;
    const double p = 0.85 * m_w;
    const double u = m_inputTextY;

    m_bg = platform::make<platform::Sprite>();
    m_bg->graphics().beginFill(0xFFFFFF);
    m_bg->graphics().drawRoundRect(0, 0, m_w, m_h, s(80), s(80));
    m_bg->graphics().endFill();
    m_bg->setCacheAsBitmap(true);
    // The background is added first, so the later children are drawn over it.
    addChild(m_bg);

    // The bottom row, as on the Writer card.
    m_copyTextBtn = platform::make<CopyTextBtn>();
    m_shareBtn = platform::make<ShareBtn>();
    m_correctionBtn = platform::make<CorrectionBtn>(u"Translator", [this] { onClickCorrection(); });
    const double rowHeight = m_correctionBtn->openHeight();
    m_bottomPanel = platform::make<pimora::GuiElement>();
    // An invisible rectangle gives the row the card's full width and the open height of the
    // button, whatever the buttons themselves cover.
    m_bottomPanel->addChild(pimora::ShapeFactory::createRect(m_w, rowHeight, 0, 0));
    m_bottomPanel->addChild(m_copyTextBtn);
    m_bottomPanel->addChild(m_shareBtn);
    m_bottomPanel->addChild(m_correctionBtn);
    m_correctionBtn->setX((m_w - m_correctionBtn->width()) / 2);
    m_correctionBtn->setY(0);
    // The gap on either side of the middle shrinks on a narrow card. With a width of 600, two
    // buttons of 150 and s(190) = 190, it is min(190, 150) = 150: the copy button starts at 0 and
    // the share button ends at 600.
    const double g = std::min<double>(s(190), (m_w - m_copyTextBtn->width() - m_shareBtn->width()) * 0.5);
    m_copyTextBtn->setX(m_w / 2 - g - m_copyTextBtn->width());
    m_copyTextBtn->setY((rowHeight - m_copyTextBtn->height()) / 2);
    m_shareBtn->setX(m_w / 2 + g);
    m_shareBtn->setY((rowHeight - m_shareBtn->height()) / 2);
    m_bottomPanel->setY(m_h - rowHeight - Globals::EDIT_AREA_INNER_X_GAP);
    addChild(m_bottomPanel);

    m_chooseLang = platform::make<ChooseLang>(u"", p);
    m_chooseLang->setX((m_w - p) / 2);
    m_chooseLang->setY(1.5 * u);
    addChild(m_chooseLang);
    const double c = m_chooseLang->height();

    // The output pane's height is fixed here and does not change later. With m_h = 1000, u = 50, c
    // = 100 and s(200) = 200 it is (1000 - 200 - 100 - 200) / 2 = 250.
    const double hT = (m_h - 4 * u - c - s(200)) * 0.5;
    m_toTranslate = platform::make<ToTranslator>(u"", p, hT);
    m_toTranslate->setX((m_w - p) / 2);
    m_line = platform::make<PanelLine>(u"", p, Globals::regularColor);
    m_line->setX(m_toTranslate->x());
    m_line->setY(m_chooseLang->y() + c + 0.5 * u);
    // A provisional place right under the line; buildSourcePane moves the pane down to make room
    // for the source.
    m_toTranslate->setY(m_line->y() + 1);
    addChild(m_line);
    addChild(m_toTranslate);
}

// The timer is started here because shared_from_this needs an owner, which an object under
// construction does not have yet. The weak pointer lets the card be destroyed before the timer
// fires; the callback then does nothing.
void TranslatorEditArea::postConstruct() {
    EditAreaAbstrcat::postConstruct();
    std::weak_ptr<TranslatorEditArea> self = std::static_pointer_cast<TranslatorEditArea>(shared_from_this());
    pimora::TimerUtils::setTimeOut(
        [self] {
            if (auto me = self.lock()) me->buildSourcePane();
        },
        kPaneDelayMs);
}

// The native view needs stage coordinates, so the card must be in its final place when this runs.
// With the numbers used for the output pane and s(30) = 30, hS is (1000 - 200 - 100 - 30) / 2 =
// 335. The line's bottom is at 75 + 100 + 25 + 1 = 201, so the output pane moves to 201 + 335 +
// 16.75 = 552.75.
void TranslatorEditArea::buildSourcePane() {
    const double p = 0.85 * m_w;
    const double hS = (m_h - 4 * m_inputTextY - m_chooseLang->height() - s(30)) * 0.5;
    const double lineBottom = m_line->y() + 1;
    m_fromTranslate = platform::make<FromTranslator>(u"", p, hS, pimora::GeometricTools::getStageX(*m_toTranslate),
                                                     pimora::GeometricTools::getStageY(*m_line));
    m_fromTranslate->setX(m_toTranslate->x());
    m_fromTranslate->setY(lineBottom + 0.05 * hS);
    addChild(m_fromTranslate);
    m_toTranslate->setY(lineBottom + hS + 0.05 * hS);
}

// Before the source pane is built this sets the global to null and starts no timer. A repeated
// call cancels the pending return first, so the 800 ms count from the latest visit.
void TranslatorEditArea::reset() {
    Globals::fromTranslate() = m_fromTranslate;
    if (!m_fromTranslate) return;
    if (m_idTranslate) pimora::TimerUtils::clearTimeOut(*m_idTranslate);
    std::weak_ptr<TranslatorEditArea> self = std::static_pointer_cast<TranslatorEditArea>(shared_from_this());
    m_idTranslate = pimora::TimerUtils::setTimeOut(
        [self] {
            if (auto me = self.lock()) {
                // The id is forgotten first, as the timer is spent: clear must not cancel it
                // afterwards.
                me->m_idTranslate.reset();
                me->fromTranslateReset();
            }
        },
        kReturnDelayMs);
}

// Without a pending return this does nothing, so it may be called repeatedly.
void TranslatorEditArea::clear() {
    if (!m_idTranslate) return;
    pimora::TimerUtils::clearTimeOut(*m_idTranslate);
    m_idTranslate.reset();
}

// Acts on the pane registered at that moment, which may be none.
void TranslatorEditArea::fromTranslateReset() {
    if (const auto& pane = Globals::fromTranslate()) pane->reset();
}

platform::String TranslatorEditArea::text() const { return m_toTranslate->text().value_or(u""); }

// The text and languages are set as separate named values and not joined into the address here.
platform::URLRequest TranslatorEditArea::translationRequest(const platform::String& text, const platform::String& from,
                                                            const platform::String& to) {
    platform::URLVariables query;
    query.set(u"uid", Globals::translatorUID);
    query.set(u"distId", u"0");
    query.set(u"text", text);
    query.set(u"from", from);
    query.set(u"to", to);
    platform::URLRequest request(Globals::translatorURL);
    request.method = platform::URLRequestMethod::GET;
    request.data = query;
    return request;
}

// The pane is hidden before the overlay is raised, because the native view would otherwise lie on
// top of it. If the source pane is not built yet, the request goes out with an empty text.
void TranslatorEditArea::onClickCorrection() {
    if (const auto& pane = Globals::fromTranslate()) pane->hide();
    pimora::ScreenManager::Instance().showLoading();
    const platform::String from = m_chooseLang->from(), to = m_chooseLang->to();
    const platform::String source = m_fromTranslate ? m_fromTranslate->text() : platform::String();
    if (auto analytics = pimora::Analytics::pimoraAnalytics())
        analytics->customEvent(u"Translate", u"from,to", from + u"," + to, u"");
    // A tap during a running request detaches the old loader, so its late reply can no longer
    // reach the card and end the new request.
    endRequest();
    m_loader = std::make_shared<platform::URLLoader>();
    m_loader->addEventListener(platform::EventType::COMPLETE, platform::bind(this, &TranslatorEditArea::onCompleteRequest));
    m_loader->addEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(this, &TranslatorEditArea::onError));
    m_loader->load(translationRequest(source, from, to));
}

// Both listeners are removed before the reference is dropped. A null m_loader means that no
// request is running, which requestInFlight relies on.
void TranslatorEditArea::endRequest() {
    if (!m_loader) return;
    m_loader->removeEventListener(platform::EventType::COMPLETE,
                                  platform::bind(this, &TranslatorEditArea::onCompleteRequest));
    m_loader->removeEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(this, &TranslatorEditArea::onError));
    m_loader = nullptr;
}

void TranslatorEditArea::onCompleteRequest(platform::Event&) {
    // The reply is copied out first, since endRequest lets go of the loader that holds it.
    const platform::String reply = m_loader ? m_loader->dataAsString() : platform::String();
    endRequest();
    if (!m_toTranslate->submit(reply))
        pimora::LoggerFactory::fromClass(staticClassInfo())
            ->warn(u"The translation reply holds no translation; the output is left as it was");
    // Reached with or without a translation, so the overlay does not stay up after a bad reply.
    // The pane returns after the overlay has gone, the reverse of the order in onClickCorrection.
    pimora::ScreenManager::Instance().clearLoading();
    if (const auto& pane = Globals::fromTranslate()) pane->show();
}

// Undoes what the tap did and leaves m_toTranslate alone, so text() still gives the previous
// translation.
void TranslatorEditArea::onError(platform::Event&) {
    pimora::ScreenManager::Instance().clearLoading();
    endRequest();
    if (const auto& pane = Globals::fromTranslate()) pane->show();
}

}  // namespace lexiquill
