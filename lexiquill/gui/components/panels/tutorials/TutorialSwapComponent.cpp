/*
 * Turns each entry of the subject's data into a topic row once, after construction, and keeps
 * those rows for the life of this object. A tap on the subject goes to the list as an event
 * carrying the title, and the topic rows are handed over or taken away only when an event arrives
 * on this row itself. Topic taps are handled here as well: they fold or unfold the kept rows, then
 * the whole set is submitted to the list again.
 */
#include "lexiquill/gui/components/panels/tutorials/TutorialSwapComponent.hpp"

#include "lexiquill/gui/components/panels/PanelLine.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapEvent.hpp"
#include "lexiquill/gui/components/panels/tutorials/SubjectSwapComponent.hpp"
#include "lexiquill/gui/components/panels/tutorials/TutorialComponent.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "platform/events/MouseEvent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(TutorialSwapComponent, u"lexiquill.gui.components.panels.tutorials::TutorialSwapComponent",
                           &SwapItem::staticClassInfo())

TutorialSwapComponent::TutorialSwapComponent(platform::MakeKey makeKey, TutorialComponent* tc, double width,
                                             double closeHeight, double openHeight, const platform::String& key,
                                             const platform::Value& data, const platform::String& id)
    : SwapItem(makeKey, tc, width, closeHeight, 0.8 * openHeight, key, nullptr, false, id),
      m_tc(tc),
      m_key(key),
      m_data(data),
      m_listWidth(width),
      m_openHeight(openHeight) {}

void TutorialSwapComponent::postConstruct() {
    SwapItem::postConstruct();
    for (const auto& [title, value] : TutorialComponent::sortedEntries(m_data, m_key)) {
        // Sizes come from the subject row: with an openHeight of 500 a topic gets 0.8 * 0.65 * 500
        // = 260, while the base row was given 0.8 * 500 = 400.
        auto row = platform::make<SubjectSwapComponent>(this, 0.9 * m_listWidth, 0.8 * m_hgtClose,
                                                        0.8 * 0.65 * m_openHeight, title, value);
        m_topics.push_back(row);
        m_topicsByTitle[title] = row;
    }
    addEventListener(SwapEvent::SWAP_ITEM_CLICKED, platform::bind(this, &TutorialSwapComponent::onOpened));
    addEventListener(SwapEvent::SWAP_ITEM_CLOSED, platform::bind(this, &TutorialSwapComponent::onClosed));
    addEventListener(SwapEvent::SWAP_SUBJECT_ITEM_CLICKED,
                     platform::bind(this, &TutorialSwapComponent::onTopicClicked));
    addEventListener(SwapEvent::SWAP_SUBJECT_ITEM_CLOSED, platform::bind(this, &TutorialSwapComponent::onTopicClosed));
}

std::shared_ptr<SubjectSwapComponent> TutorialSwapComponent::topic(const platform::String& title) const {
    const auto it = m_topicsByTitle.find(title);
    return it == m_topicsByTitle.end() ? nullptr : it->second;
}

void TutorialSwapComponent::layout() {
    // One band in both states; the arrow and the line only while closed.
    SwapItem::layout();
    // These settings must follow the base layout, so that they win over what it has set.
    m_titleBtn->setHeight(m_hgtClose);
    m_line->setY(m_hgtClose);
    m_line->setVisible(!m_opened);
}

void TutorialSwapComponent::onClick(platform::MouseEvent& e) {
    // A drag that scrolls the list may end on this row and must not open or close it.
    if (pimora::DraggingParsers::IsDragged() || !m_tc) return;
    if (!m_opened)
        m_tc->dispatchEvent(std::make_shared<SwapEvent>(SwapEvent::SWAP_ITEM_CLICKED, m_key));
    else if (SubjectSwapComponent::hitBand(e, *m_titleBtn, *m_title))
        m_tc->dispatchEvent(std::make_shared<SwapEvent>(SwapEvent::SWAP_ITEM_CLOSED, m_key));
}

void TutorialSwapComponent::showTopics() {
    // The range constructor converts each topic pointer to the display object pointer that submit
    // takes.
    std::vector<platform::DisplayObjectPtr> rows(m_topics.begin(), m_topics.end());
    // The order matters: submit places the rows after the open subject, and build then shows the
    // resulting items.
    m_tc->submit(rows);
    m_tc->build();
}

void TutorialSwapComponent::onOpened(SwapEvent& e) {
    // An event of this type that bubbled up from a child is not meant for this row.
    if (e.target() != this) return;
    showTopics();
}

void TutorialSwapComponent::onClosed(SwapEvent& e) {
    if (e.target() != this) return;
    // Folding the topics first means the subject shows only closed topics when it is opened again.
    for (const auto& row : m_topics) row->close();
    m_tc->clear();
}

void TutorialSwapComponent::onTopicClicked(SwapEvent& e) {
    // At most one topic stays open: the one whose key matches is opened and the rest are closed,
    // so an unknown swapID closes them all.
    for (const auto& row : m_topics) {
        if (row->key() == e.swapID)
            row->open();
        else
            row->close();
    }
    showTopics();
}

void TutorialSwapComponent::onTopicClosed(SwapEvent& e) {
    // An unknown title gives null and closes nothing, but the rows are still submitted again.
    if (const auto row = topic(e.swapID)) row->close();
    showTopics();
}

}  // namespace lexiquill
