#pragma once
// The Writing Tutorials screen ("TutorialsScreen"): the white panel and its search box (emptied
// on every visit). Its init starts the build of the tutorials list, and the screen is laid out
// and shown only when that build completes (onCompleteLoadTutorial), which also clears the
// loading overlay. The screen sets no back function.
#include <memory>
#include <optional>

#include "lexiquill/interfaces/TutorialsView.hpp"
#include "lexiquill/screens/LexiquillEditable.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class TutorialComponent;
class WriterSearchComponent;

class TutorialsScreen : public LexiquillEditable, public TutorialsView {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = TutorialsView::ID;
    explicit TutorialsScreen(platform::MakeKey makeKey);

    void init() override;
    void reset() override;

    void onCompleteLoadTutorial();
    bool loadingComplete() const override { return completeLoading; }
    bool building() const override { return m_component && !completeLoading; }

    bool completeLoading = false;

    const platform::SpritePtr& bg() const { return m_bg; }
    const std::shared_ptr<WriterSearchComponent>& search() const { return m_search; }
    const std::shared_ptr<TutorialComponent>& component() const { return m_component; }
    // The list's height and width as the list will be given them.
    double listHeight() const { return m_listHeight; }
    double listWidth() const { return m_listWidth; }

private:
    platform::SpritePtr m_bg;
    std::shared_ptr<WriterSearchComponent> m_search;
    std::shared_ptr<TutorialComponent> m_component;
    double m_listHeight = 0;
    double m_listWidth = 0;
    bool m_headerBuilt = false;
};

}  // namespace lexiquill
