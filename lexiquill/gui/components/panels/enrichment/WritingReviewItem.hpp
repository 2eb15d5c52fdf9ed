#pragma once
// The Writing Review row of the Enrichment accordion: the review of the last check inside, and
// the total score with its verdict in the title line, seen whether the row is open or closed.
// The review counts read the title colours of the three correction types kept here.
#include <functional>
#include <memory>
#include <optional>

#include "lexiquill/gui/components/panels/StatusParams.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapItem.hpp"
#include "platform/core/ProcessState.hpp"

namespace lexiquill {

class InfoDesc;
class TotalReviewBar;
class WritingReviewArea;

struct WritingReviewItemFields {
    bool made = false;
    StatusParams grammarParams;
    StatusParams spellingParams;
    StatusParams styleParams;
};

class WritingReviewItem : public SwapItem {
public:
    PLATFORM_CLASS_INFO

    static inline platform::ProcessFields<WritingReviewItemFields> s_fields;
    // Made when the first Writing Review row is made, before its content.
    static inline StatusParams& grammarParams = s_fields->grammarParams;
    static inline StatusParams& spellingParams = s_fields->spellingParams;
    static inline StatusParams& styleParams = s_fields->styleParams;

    static constexpr const char16_t* POOR = u"POOR";
    static constexpr const char16_t* AVARAGE = u"AVARAGE";
    static constexpr const char16_t* GOOD = u"GOOD";
    static constexpr uint32_t POOR_COLOR = 0xD20001;
    static constexpr uint32_t AVARAGE_COLOR = 0xFBE70C;
    static constexpr uint32_t GOOD_COLOR = 0x18BF30;

    WritingReviewItem(platform::MakeKey makeKey, platform::EventDispatcher* sc, double wdt, double hgtClose,
                      double hgtOpen, const std::optional<platform::String>& title, const std::function<void()>& tap,
                      bool open, const platform::String& id);

    std::shared_ptr<SwapArea> getMainArea() override;
    // The style is not read; the review of info feeds the total bar (when it has scores) and
    // the content.
    void updateData(const StatusParams& params, const std::shared_ptr<InfoDesc>& info);

    const std::shared_ptr<WritingReviewArea>& area() const { return m_area; }
    const std::shared_ptr<TotalReviewBar>& totalBar() const { return m_totalBar; }

protected:
    void layout() override;

private:
    std::shared_ptr<WritingReviewArea> m_area;
    std::shared_ptr<TotalReviewBar> m_totalBar;
};

}  // namespace lexiquill
