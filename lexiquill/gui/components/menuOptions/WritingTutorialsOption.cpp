#include "lexiquill/gui/components/menuOptions/WritingTutorialsOption.hpp"

#include "lexiquill/screens/TutorialsScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(WritingTutorialsOption, u"lexiquill.gui.components.menuOptions::WritingTutorialsOption",
                           &MenuOptionComponent::staticClassInfo())

WritingTutorialsOption::WritingTutorialsOption(platform::MakeKey makeKey, MenuOptionsComponent* component)
    : MenuOptionComponent(makeKey, component, ID, Globals::phrases()->writingTutorials) {}

void WritingTutorialsOption::doClick() {
    MenuOptionComponent::doClick();
    auto& screens = pimora::ScreenManager::Instance();
    auto tutorials = std::dynamic_pointer_cast<TutorialsScreen>(screens.getScreenByID(TutorialsScreen::ID));
    if (!tutorials) return;
    if (!tutorials->completeLoading) {
        if (tutorials->building()) return;
        screens.showLoading();
        tutorials->init();
    } else if (screens.currentScreenID() != TutorialsScreen::ID) {
        screens.gotoScreen(TutorialsScreen::ID);
    }
}

}  // namespace lexiquill
