#pragma once
// One row of the language popup: the language name (40, regularColor, the title font) centred
// on a white rectangle of the row's size, cached as a bitmap. A tap that ends no drag reports
// the click and hands the name to the row's handler.
#include <functional>

#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace lexiquill {

class LangItem : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    using Handler = std::function<void(const platform::String&)>;
    LangItem(platform::MakeKey makeKey, const platform::String& lang, Handler onLanguage, double width, double height,
             const platform::String& id);

    const platform::String& lang() const { return m_lang; }
    const pimora::GuiTextQuickPtr& txt() const { return m_txt; }

protected:
    void onClick(platform::MouseEvent& e) override;

private:
    platform::String m_lang;
    pimora::GuiTextQuickPtr m_txt;
    Handler m_onLanguage;
};

}  // namespace lexiquill
