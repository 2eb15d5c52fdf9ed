// One keystroke in the Writer card's field on the headless stage: the field holds a text of
// 5,000 words with 500 correction marks (the card's mark-up, coloured links) in edit mode, the
// caret in its middle; each iteration is one key (a typed letter, or a backspace that takes it
// away again, in turn) and the frame that paints it. The time per iteration is the time from key
// to painted frame. Target: under 16.7 ms.
#include <benchmark/benchmark.h>

#include "bench/BenchApp.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Keyboard.hpp"
#include "platform/text/TextField.hpp"

namespace {

using platform::Runtime;
using platform::String;

constexpr int kWords = 5000;
constexpr int kMarkEvery = 10;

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
    BenchApp app;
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
