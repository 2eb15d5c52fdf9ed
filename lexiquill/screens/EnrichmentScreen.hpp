#pragma once
// The Enrichment screen ("EnrichmentScreen", titled "Writer"): the white panel, its search box
// (emptied on every visit) and the buttons "Corrections" (back to the Writer screen, showing the
// Writer card's current correction again) and "Next", which opens the accordion's next unlocked
// row. The Writer card fills the accordion through update before it comes here. The screen sets
// no back function, so the back key goes back in the screen history, to the Writer screen.
#include <memory>

#include "lexiquill/interfaces/EnrichmentView.hpp"
#include "lexiquill/screens/LexiquillEditable.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class CorrectionDesc;
class InfoDesc;
class MoveToBtn;
class SwapComponent;
class WriterSearchComponent;

class EnrichmentScreen : public LexiquillEditable, public EnrichmentView {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = EnrichmentView::ID;
    explicit EnrichmentScreen(platform::MakeKey makeKey);

    void init() override;
    void reset() override;

    void update(const std::shared_ptr<CorrectionDesc>& correction, const std::shared_ptr<InfoDesc>& info) override;

    // "Corrections": the Writer screen, then its card back at its current correction.
    void onCorrections();

    const platform::SpritePtr& bg() const { return m_bg; }
    const std::shared_ptr<WriterSearchComponent>& search() const { return m_search; }
    const std::shared_ptr<SwapComponent>& accordion() const { return m_accordion; }
    const std::shared_ptr<MoveToBtn>& nextBtn() const { return m_nextBtn; }
    const std::shared_ptr<MoveToBtn>& prevBtn() const { return m_prevBtn; }

private:
    platform::SpritePtr m_bg;
    std::shared_ptr<WriterSearchComponent> m_search;
    std::shared_ptr<SwapComponent> m_accordion;
    std::shared_ptr<MoveToBtn> m_nextBtn;
    std::shared_ptr<MoveToBtn> m_prevBtn;
};

}  // namespace lexiquill
