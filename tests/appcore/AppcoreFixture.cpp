/*
 * Gives the app-core tests a running app without its real screens or service. The app's managers
 * are singletons, so the fixture plugs its own parts into them: a TestCard as the current edit
 * area, TestScreens in the ScreenManager, and scripted replies in the ScriptedTransport. A test
 * scripts an answer, acts, lets virtual time run, and then reads what the card, the screens and
 * the transport recorded. A screen must be registered with screen() before show() can go to it.
 */
#include "tests/appcore/AppcoreFixture.hpp"

#include <filesystem>

#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/settings/AtlasIDs.hpp"
#include "lexiquill/settings/EmbeddedAssets.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/core/Json.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "platform/net/ScriptedTransport.hpp"

namespace appcoretest {

using platform::String;

PLATFORM_DEFINE_CLASS_INFO(TestCard, u"tests.appcore::TestCard", &lexiquill::EditAreaAbstrcat::staticClassInfo())
PLATFORM_DEFINE_CLASS_INFO(TestScreen, u"tests.appcore::TestScreen", &pimora::GuiBasicScreen::staticClassInfo())

void TestCard::replace(const String& html) {
    colorfulText = html;
    replaced.push_back(html);
}

void TestCard::showCorrections(const std::shared_ptr<lexiquill::CorrectionDesc>& correction) {
    // A null correction is recorded as "none", so a test can tell it from a call that never came.
    shown.push_back(correction ? correction->eventID : String(u"none"));
    auto& parser = lexiquill::TextParserManager::Instance();
    if (correction) {
        // An id the parser does not know leaves currentWord as it was. Looking it up with find
        // also avoids adding an entry for it.
        auto it = parser.wordsByID.find(correction->eventID);
        if (it != parser.wordsByID.end()) parser.currentWord = it->second;
    }
}

void AppcoreFixture::SetUp() {
    GuiFixture::SetUp();
    stage().addChild(pimora::ScreenManager::InstancePtr());
    card = platform::make<TestCard>();
    lexiquill::GraphicManager::Instance().currentEditArea = card;
}

void AppcoreFixture::guiStarted() {
    // The app's built pictures (beside the test binary's directory) and its atlas, as the
    // start-up makes it before Globals::init.
    platform::EmbeddedResources::loadFrom(std::filesystem::path(TEST_BINARY_PATH).parent_path().parent_path() / "assets");
    pimora::PimoraGuiModule::createSpriteAtlas(
        lexiquill::AtlasIDs::Main, platform::make<platform::Bitmap>(lexiquill::EmbeddedAssets::_mainBMP()),
        platform::XmlDocument::parse(lexiquill::EmbeddedAssets::_mainXML()).root());
    lexiquill::Globals::init();
    // Set after Globals::init, so that the initialisation cannot put another address over it.
    lexiquill::Globals::checkinEndPointUrl = platform::fromUtf8(kTextService);
    auto& scripted = platform::ScriptedTransport::instance();
    // Until a test scripts an answer, requests under this prefix fail instead of going out to the
    // network.
    scripted.scriptPrefix("http://text.test/", platform::ScriptedReply::fail());
}

void AppcoreFixture::TearDown() {
    // The fixture lets go of its card and popup before the base class takes the GUI down.
    card.reset();
    errorPopup.reset();
    GuiFixture::TearDown();
}

std::shared_ptr<TestScreen> AppcoreFixture::screen(const String& id, const String& type) {
    auto s = platform::make<TestScreen>(id, type);
    pimora::ScreenManager::Instance().submitScreen(s);
    return s;
}

void AppcoreFixture::show(const String& id) {
    pimora::ScreenManager::Instance().gotoScreen(id);
    advance(1000);
}

String AppcoreFixture::current() const { return pimora::ScreenManager::Instance().currentScreenID(); }

void AppcoreFixture::serviceAnswers(const std::string& body, double delayMs) {
    // Uses the same prefix as the failing reply from guiStarted and so takes its place. A later
    // call replaces the answer again, for the requests that follow.
    platform::ScriptedTransport::instance().scriptPrefix("http://text.test/",
                                                         platform::ScriptedReply::text(body, 200, delayMs));
}

std::vector<platform::Value> AppcoreFixture::serviceBodies() const {
    std::vector<platform::Value> bodies;
    for (const auto& request : platform::ScriptedTransport::instance().requests())
        if (request.url == kTextService) bodies.push_back(platform::parseJson(std::string_view(request.body)));
    return bodies;
}

void AppcoreFixture::onTheWriterScreen() {
    // The popup is only registered here, not shown. Its pointer is kept so that tests can count
    // how often it was opened.
    errorPopup = screen(u"ErrorPopup", u"POPUP");
    screen(u"WriterScreen");
    show(u"WriterScreen");
}

bool AppcoreFixture::loadingShown() const { return pimora::ScreenManager::Instance().loadingLayer()->numChildren() > 0; }

}  // namespace appcoretest
