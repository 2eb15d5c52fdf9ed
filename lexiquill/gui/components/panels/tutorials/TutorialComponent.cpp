/*
 * Builds a scrolling list of subject rows one timer step at a time, then keeps at most one subject
 * as the current open one. The sorted entries become rows in m_mainItems; m_totalItems is the list
 * as displayed, that is, those rows plus any extra rows placed under the open subject. clear and
 * submit change only that list, and build carries it to the scroller. Clicks and closings arrive
 * as events on this component, which listens for them once the last row is made.
 */
#include "lexiquill/gui/components/panels/tutorials/TutorialComponent.hpp"

#include <algorithm>

#include "lexiquill/gui/components/panels/enrichment/SwapEvent.hpp"
#include "lexiquill/gui/components/panels/tutorials/TutorialSwapComponent.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/utils/TimerUtils.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(TutorialComponent, u"lexiquill.gui.components.panels.tutorials::TutorialComponent",
                           &LexiquillComponent::staticClassInfo())

namespace {
// The wait before each step, so the rows are not all made in one go.
constexpr uint32_t kStepMs = 100;
}

TutorialComponent::TutorialComponent(platform::MakeKey makeKey, std::function<void()> onComplete, double totalHeight,
                                     double width, double closeHeight, double openHeight)
    : LexiquillComponent(makeKey),
      m_onComplete(std::move(onComplete)),
      m_totalHeight(totalHeight),
      m_width(width),
      m_closeHeight(closeHeight),
      m_openHeight(openHeight) {}

void TutorialComponent::postConstruct() {
    LexiquillComponent::postConstruct();
    m_scroll = platform::make<pimora::GuiScroller>(m_width, m_totalHeight);
    for (auto& [key, value] : sortedEntries(Globals::tutorial, u"tutorials")) {
        // Keys and values stay parallel: step reads both at the same index.
        m_keys.push_back(key);
        m_values.push_back(value);
    }
    // The timer holds only a weak reference, so a step that falls due after the component is gone
    // does nothing.
    std::weak_ptr<TutorialComponent> self = std::static_pointer_cast<TutorialComponent>(shared_from_this());
    pimora::TimerUtils::setTimeOut(
        [self] {
            if (auto me = self.lock()) me->step();
        },
        kStepMs);
}

// A value that is not an object gives an empty list after a warning. The building then ends at its
// first step, and the completion callback still runs. The second argument serves only to name the
// texts in that warning.
std::vector<std::pair<platform::String, platform::Value>> TutorialComponent::sortedEntries(
    const platform::Value& value, const platform::String& what) {
    std::vector<std::pair<platform::String, platform::Value>> entries;
    if (!value.isObject()) {
        pimora::LoggerFactory::fromClass(staticClassInfo())
            ->warn(u"The tutorial texts of \"" + what + u"\" are not an object; nothing is shown for them");
        return entries;
    }
    for (const auto& key : value.keys()) entries.emplace_back(key, value.get(key));
    // Plain code-unit order: capitals before small letters.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

void TutorialComponent::step() {
    // Memory is freed by ownership here: there is no collection to ask the runtime for.
    std::weak_ptr<TutorialComponent> self = std::static_pointer_cast<TutorialComponent>(shared_from_this());
    // The number of rows made so far is also the index of the next one. Two subjects take three
    // steps: one for each row and a last one that shows the list.
    const size_t next = m_mainItems.size();
    if (next < m_keys.size()) {
        const auto& key = m_keys[next];
        auto row = platform::make<TutorialSwapComponent>(this, m_width, m_closeHeight, m_openHeight, key,
                                                         m_values[next], key);
        m_scroll->submitItem(row);
        m_mainItems.push_back(row);
        m_totalItems.push_back(row);
        m_itemsComponents[key] = row;
        pimora::TimerUtils::setTimeOut(
            [self] {
                if (auto me = self.lock()) me->step();
            },
            kStepMs);
        return;
    }
    m_scroll->build();
    addChild(m_scroll);
    addEventListener(SwapEvent::SWAP_ITEM_CLICKED, platform::bind(this, &TutorialComponent::onItemClicked));
    addEventListener(SwapEvent::SWAP_ITEM_CLOSED, platform::bind(this, &TutorialComponent::onItemClosed));
    m_built = true;
    if (m_onComplete) {
        // The copy keeps the function alive during the call, even if the callback leads to
        // m_onComplete being replaced.
        const auto done = m_onComplete;
        done();
    }
}

// Gives null for an unknown key, and also for a subject whose building step has not run yet.
std::shared_ptr<TutorialSwapComponent> TutorialComponent::item(const platform::String& key) const {
    const auto it = m_itemsComponents.find(key);
    return it == m_itemsComponents.end() ? nullptr : it->second;
}

void TutorialComponent::build() {
    m_scroll->clearList(false);
    for (const auto& row : m_totalItems) m_scroll->submitItem(row);
    m_scroll->build();
}

// Drops the extra rows from the list only; the screen follows at the next build.
void TutorialComponent::clear() { m_totalItems.assign(m_mainItems.begin(), m_mainItems.end()); }

// Starts from the main rows, so rows from an earlier submit do not pile up. With subjects A, B and
// C and B open, rows b1 and b2 give A, B, b1, b2, C. With no open subject the rows are not used.
void TutorialComponent::submit(const std::vector<platform::DisplayObjectPtr>& rows) {
    clear();
    if (!curropenItem) return;
    const auto at = std::find(m_totalItems.begin(), m_totalItems.end(), curropenItem);
    if (at == m_totalItems.end()) return;
    m_totalItems.insert(at + 1, rows.begin(), rows.end());
}

void TutorialComponent::onItemClicked(SwapEvent& e) {
    const auto named = item(e.swapID);
    for (const auto& row : m_mainItems) {
        if (row == named) continue;
        row->close();
        row->dispatchEvent(std::make_shared<SwapEvent>(SwapEvent::SWAP_ITEM_CLOSED, row->key()));
    }
    if (!named) return;
    // A click on the subject that is already open closes it.
    if (named == curropenItem) {
        named->close();
        curropenItem = nullptr;
    } else {
        named->open();
        // Set before the row gets its event, so that a submit made while the event is handled
        // finds the subject to insert under.
        curropenItem = named;
        named->dispatchEvent(std::make_shared<SwapEvent>(SwapEvent::SWAP_ITEM_CLICKED, named->key()));
    }
    build();
    // A subject whose bottom lies below the viewport comes up to its top, as far as the list
    // reaches.
    if (named->y() + named->height() > m_totalHeight) {
        // With a viewport of 500 and a list of 1200, a row at 600 moves the list to -600, while
        // one at 1000 moves it only to -700, the end of the list.
        const double y = -std::min(m_scroll->fullHeight() - m_totalHeight, named->y());
        // A list shorter than the viewport would give a positive position; it is held at 0.
        m_scroll->list()->setY(std::min(0.0, y));
    }
}

void TutorialComponent::onItemClosed(SwapEvent& e) {
    // A closing that names another subject than the open one is ignored.
    if (!curropenItem || curropenItem->key() != e.swapID) return;
    curropenItem->close();
    // Takes the extra rows out before build, which would otherwise submit them again.
    clear();
    curropenItem = nullptr;
    build();
}

}  // namespace lexiquill
