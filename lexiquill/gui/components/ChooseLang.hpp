#pragma once
// The "From:" / "To:" line at the top of the Translator card: a button per language, the source
// on the left and the target flush right. The languages start as Spanish and English, without
// a report; every later choice (the same name again included) reports "LangChange".
#include <memory>

#include "lexiquill/gui/components/LexiquillComponent.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace lexiquill {

class ChooseLangBtn;

class ChooseLang : public LexiquillComponent {
public:
    PLATFORM_CLASS_INFO

    ChooseLang(platform::MakeKey makeKey, const platform::String& id, double width);
    void postConstruct() override;

    // The full names of the source and target languages.
    const platform::String& from() const;
    const platform::String& to() const;
    void onChooseFrom(const platform::String& name, bool isDefault = false);
    void onChooseTo(const platform::String& name, bool isDefault = false);

    double height() const override;
    const std::shared_ptr<pimora::GuiTextQuick>& fromTitle() const { return m_fromTitle; }
    const std::shared_ptr<pimora::GuiTextQuick>& toTitle() const { return m_toTitle; }
    const std::shared_ptr<ChooseLangBtn>& lang1Btn() const { return m_lang1Btn; }
    const std::shared_ptr<ChooseLangBtn>& lang2Btn() const { return m_lang2Btn; }

private:
    static void report(const platform::String& action, const platform::String& name);

    double m_wdt;
    std::shared_ptr<pimora::GuiTextQuick> m_fromTitle;
    std::shared_ptr<pimora::GuiTextQuick> m_toTitle;
    std::shared_ptr<ChooseLangBtn> m_lang1Btn;
    std::shared_ptr<ChooseLangBtn> m_lang2Btn;
};

}  // namespace lexiquill
