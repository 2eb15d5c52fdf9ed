// One keystroke in the Writer card's field on the headless stage: the field holds a text of
// 5,000 words with 500 correction marks (the card's mark-up, coloured links) in edit mode, the
// caret in its middle; each iteration is one key (a typed letter, or a backspace that takes it
// away again, in turn) and the frame that paints it. The time per iteration is the time from key
// to painted frame. Target: under 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "lexiquill/assets/AppResources.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/settings/AtlasIDs.hpp"
#include "lexiquill/settings/EmbeddedAssets.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/gui/componentsManagment/GuiComponents.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Keyboard.hpp"
#include "platform/hosts/HeadlessHost.hpp"
#include "platform/hosts/HostOptions.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"

namespace {

using platform::Runtime;
using platform::String;

constexpr int kWords = 5000;
constexpr int kMarkEvery = 10;

// A stage of the target size on virtual time, with the GUI module, the atlas and Globals as the
// app's start-up leaves them.
struct App {
    std::unique_ptr<platform::HeadlessHost> host;

    App() {
        Runtime::resetForTests();
        platform::HostOptions options;
        options.headless = true;
        options.width = 750;
        options.height = 1334;
        host = std::make_unique<platform::HeadlessHost>(options);
        pimora::GuiModuleSettings::setSTAGE_REF(host->stagePtr());
        pimora::GuiModuleSettings::STAGE_WIDTH = 750;
        pimora::GuiModuleSettings::STAGE_HEIGHT = 1334;
        pimora::GuiModuleSettings::AUTOSCALE_XY = false;
        pimora::GuiModuleSettings::AUTOSCALE_COMPONENTS_DIMENTIONS = false;
        pimora::GuiModuleSettings::TEXT_FONT = u"Scada";
        pimora::GuiModuleSettings::setSCALING_FACTOR(1);
        pimora::PimoraGuiModule::setInitiated();
        lexiquill::AppResources::load();
        pimora::PimoraGuiModule::createSpriteAtlas(
            lexiquill::AtlasIDs::Main, platform::make<platform::Bitmap>(lexiquill::EmbeddedAssets::_mainBMP()),
            platform::XmlDocument::parse(lexiquill::EmbeddedAssets::_mainXML()).root());
        lexiquill::Globals::init();
    }
    ~App() {
        host.reset();
        Runtime::resetForTests();
    }
};

// 5,000 words in paragraphs of 100, every tenth word a mark of one of the three types.
String markedText() {
    static const char16_t* words[] = {u"writing", u"clear", u"sentences", u"takes", u"practice", u"and", u"care",
                                      u"every", u"day", u"recieve"};
    static const uint32_t colours[] = {0xAF2900, 0x07AF00, 0x0052AF};
    String html;
    for (int i = 0; i < kWords; ++i) {
        const String word = words[i % 10];
        if (i % kMarkEvery == kMarkEvery - 1)
            html += lexiquill::TextParserManager::plainMark(u"Event_" + platform::Number::toString(i), colours[i % 3], word);
        else
            html += word;
        html += (i % 100 == 99) ? u"\n" : u" ";
    }
    return html;
}

void BM_WriterKeystrokeIn5000MarkedWords(benchmark::State& state) {
    App app;
    auto card = platform::make<lexiquill::EditArea>(u"writerEditArea", 90);
    app.host->stage().addChild(card);
    card->replace(markedText());
    auto& field = *card->input()->textField();
    field.setType(platform::TextFieldType::INPUT);
    card->input()->forceFocusIn();
    const long middle = field.length() / 2;
    field.setSelection(middle, middle);
    auto& input = app.host->input();
    Runtime::instance().stepFrame();
    // The keys reach the field.
    const long before = field.length();
    input.textInput(u"x");
    const long afterTyping = field.length();
    input.keyDown(platform::Keyboard::BACKSPACE);
    if (afterTyping != before + 1 || field.length() != before || before < 30000)
        state.SkipWithError("the keys do not reach the field");
    Runtime::instance().stepFrame();
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            input.keyDown(platform::Keyboard::BACKSPACE);
        else
            input.textInput(u"x");
        typed = !typed;
        Runtime::instance().stepFrame();
    }
    state.counters["chars"] = static_cast<double>(field.length());
}
BENCHMARK(BM_WriterKeystrokeIn5000MarkedWords)->Unit(benchmark::kMillisecond);

}  // namespace
