#pragma once
// The language popup ("LangPopup"): the 71 languages in a scroller 0.8 W x 0.8 H centred on the
// stage, ten rows to a view. A row (not a drag) hands its name to the callback last given by
// submitFunction (kept for later choices) and closes the popup; a tap on the dimmed area outside
// the list, that ends no drag, or the back key closes it without a choice. Closing: clearPopup
// of the screen manager, then clear, which restores the Translator screen's back function.
#include <functional>
#include <memory>
#include <vector>

#include "lexiquill/interfaces/LanguageListView.hpp"
#include "lexiquill/screens/LexiquillPopup.hpp"

namespace platform {
class MouseEvent;
}
namespace pimora {
class GuiScroller;
}

namespace lexiquill {

class LangItem;

class LangPopup : public LexiquillPopup, public LanguageListView {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = LanguageListView::ID;
    using Callback = LanguageListView::Callback;

    explicit LangPopup(platform::MakeKey makeKey);

    void reset() override;
    void clear() override;

    void submitFunction(Callback callback) override { m_onLanguageChanged = std::move(callback); }

    const std::shared_ptr<pimora::GuiScroller>& scroll() const { return m_scroll; }
    const std::vector<std::shared_ptr<LangItem>>& langs() const { return m_langs; }

private:
    void onLanguage(const platform::String& name);
    void onLayerClick(platform::MouseEvent& e);
    void close();

    std::shared_ptr<pimora::GuiScroller> m_scroll;
    std::vector<std::shared_ptr<LangItem>> m_langs;
    Callback m_onLanguageChanged;
};

}  // namespace lexiquill
