/*
 * Runs the base click, then picks between starting the tutorials screen's build and switching to
 * it, by how far that screen has loaded.
 */
#include "lexiquill/gui/components/menuOptions/WritingTutorialsOption.hpp"

#include "lexiquill/interfaces/TutorialsView.hpp"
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
    const auto screen = screens.getScreenByID(TutorialsView::ID);
    const auto tutorials = std::dynamic_pointer_cast<TutorialsView>(screen);
    // The cast gives null for a null screen as well as for one of another class; the tap then ends
    // with the base click.
    if (!tutorials) return;
    if (!tutorials->loadingComplete()) {
        if (tutorials->building()) return;
        // The overlay goes up before init so that it is there when the build begins.
        screens.showLoading();
        screen->init();
    } else if (screens.currentScreenID() != TutorialsView::ID) {
        // Reached only when the list is complete and another screen is current.
        screens.gotoScreen(TutorialsView::ID);
    }
}

}  // namespace lexiquill
