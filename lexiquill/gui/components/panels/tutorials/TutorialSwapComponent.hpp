#pragma once
// A subject row of the tutorials list: an accordion row with the subject's title whose open
// state is the bare band (no arrow, no line); its topic rows are shown by the list, right after
// it, while it is open. Its element id is the subject title; its height is always the band's.
//
// A tap that ends no drag: a closed subject raises "SWAP_ITEM_CLICKED" with its title on the
// list; an open one raises "SWAP_ITEM_CLOSED" only when the tap hit its band or title. No click
// is reported. From the list it hears "SWAP_ITEM_CLICKED" (it has been opened: its topic rows go
// in after it) and "SWAP_ITEM_CLOSED" (another subject opened: its topics close); from its topic
// rows the topic taps.
#include <map>
#include <memory>
#include <vector>

#include "lexiquill/gui/components/panels/enrichment/SwapItem.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class SubjectSwapComponent;
class SwapEvent;
class TutorialComponent;

class TutorialSwapComponent : public SwapItem {
public:
    PLATFORM_CLASS_INFO

    TutorialSwapComponent(platform::MakeKey makeKey, TutorialComponent* tc, double width, double closeHeight,
                          double openHeight, const platform::String& key, const platform::Value& data,
                          const platform::String& id);
    void postConstruct() override;

    const platform::String& key() const { return m_key; }
    const std::vector<std::shared_ptr<SubjectSwapComponent>>& topics() const { return m_topics; }
    std::shared_ptr<SubjectSwapComponent> topic(const platform::String& title) const;

    double height() const override { return m_hgtClose; }

protected:
    void onClick(platform::MouseEvent& e) override;
    void layout() override;

private:
    void onOpened(SwapEvent& e);
    void onClosed(SwapEvent& e);
    void onTopicClicked(SwapEvent& e);
    void onTopicClosed(SwapEvent& e);
    void showTopics();

    TutorialComponent* m_tc;
    platform::String m_key;
    platform::Value m_data;
    double m_listWidth;
    double m_openHeight;
    std::vector<std::shared_ptr<SubjectSwapComponent>> m_topics;
    std::map<platform::String, std::shared_ptr<SubjectSwapComponent>> m_topicsByTitle;
};

}  // namespace lexiquill
