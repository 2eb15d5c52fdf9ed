// The SDK's and the app's display classes take the pass-key down to the platform's, so they too
// are made only through make<T>() (see tests/conventions/MadeOnlyThroughMakeTest.cpp).
#include "lexiquill/LexiquillMobile.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/bitmap/GuiBitmap.hpp"
#include "pimora/guiModule/gui/buttons/GuiGeneralButton.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "tests/support/MadeOnlyThroughMake.hpp"

namespace {

using platform::String;
using testsupport::MadeOnlyThroughMake;

// These checks run in the compiler: there is no test to start, and a class that breaks the rule
// stops the build.
static_assert(MadeOnlyThroughMake<pimora::GuiElement>);
// The types after the class are the constructor arguments tried. A class with several constructors
// needs a line for each form, as GuiElement has here with and without a String.
static_assert(MadeOnlyThroughMake<pimora::GuiElement, String>);
static_assert(MadeOnlyThroughMake<pimora::GuiBasicScreen, String>);
static_assert(MadeOnlyThroughMake<pimora::GuiTextQuick, String>);
static_assert(MadeOnlyThroughMake<pimora::GuiBitmap, String>);
static_assert(MadeOnlyThroughMake<pimora::GuiGeneralButton>);
// The arguments should match a real constructor apart from the pass-key; otherwise the check says
// nothing about that constructor.
static_assert(MadeOnlyThroughMake<pimora::GuiScroller, double, double>);
static_assert(MadeOnlyThroughMake<lexiquill::LexiquillMobile>);
static_assert(MadeOnlyThroughMake<lexiquill::WriterScreen>);
static_assert(MadeOnlyThroughMake<lexiquill::MenuBtn>);
static_assert(MadeOnlyThroughMake<lexiquill::EditArea, String, double>);

}  // namespace
