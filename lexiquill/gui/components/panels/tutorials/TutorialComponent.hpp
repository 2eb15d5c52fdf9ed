#pragma once
// The Writing Tutorials list: the subjects of the tutorial texts (Globals::tutorial) as rows in
// one scrolling viewport, the open subject's topic rows right after it, a tapped topic's lesson
// unfolded in place. Subjects and topics are sorted by their titles' UTF-16 code units.
//
// The list is built gradually, one subject row every 100 ms from 100 ms after construction; the
// step after the last subject shows the list and calls the completion function, so N subjects
// complete after (N + 1) x 100 ms. At most one subject is open.
//
// tutorials.txt of the wrong shape never stops the build: a top level that is not an object
// gives no subjects, a subject that is not an object no topics, a topic that is not text its
// text form, each with a warning line.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "lexiquill/gui/components/LexiquillComponent.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class SwapEvent;
class TutorialSwapComponent;

class TutorialComponent : public LexiquillComponent {
public:
    PLATFORM_CLASS_INFO

    // totalHeight: the viewport's height L; width W; closeHeight and openHeight: the subject
    // row's closed and open heights. The build starts at once.
    TutorialComponent(platform::MakeKey makeKey, std::function<void()> onComplete, double totalHeight, double width,
                      double closeHeight, double openHeight);
    void postConstruct() override;

    // Shows totalItems again, from the top.
    void build();
    // The rows right after the open subject.
    void submit(const std::vector<platform::DisplayObjectPtr>& rows);
    // Back to the subject rows only.
    void clear();

    std::shared_ptr<TutorialSwapComponent> curropenItem;

    // The entries of an object sorted by key (code units); what is not an object has none
    // (warned, naming `what`).
    static std::vector<std::pair<platform::String, platform::Value>> sortedEntries(const platform::Value& value,
                                                                                  const platform::String& what);

    double totalHeight() const { return m_totalHeight; }
    const std::shared_ptr<pimora::GuiScroller>& scroll() const { return m_scroll; }
    const std::vector<platform::String>& keys() const { return m_keys; }
    const std::vector<std::shared_ptr<TutorialSwapComponent>>& mainItems() const { return m_mainItems; }
    const std::vector<platform::DisplayObjectPtr>& totalItems() const { return m_totalItems; }
    std::shared_ptr<TutorialSwapComponent> item(const platform::String& key) const;
    bool built() const { return m_built; }

private:
    void step();
    void onItemClicked(SwapEvent& e);
    void onItemClosed(SwapEvent& e);

    std::function<void()> m_onComplete;
    double m_totalHeight;
    double m_width;
    double m_closeHeight;
    double m_openHeight;
    std::shared_ptr<pimora::GuiScroller> m_scroll;
    std::vector<platform::String> m_keys;
    std::vector<platform::Value> m_values;
    std::vector<std::shared_ptr<TutorialSwapComponent>> m_mainItems;
    std::vector<platform::DisplayObjectPtr> m_totalItems;
    std::map<platform::String, std::shared_ptr<TutorialSwapComponent>> m_itemsComponents;
    bool m_built = false;
};

}  // namespace lexiquill
