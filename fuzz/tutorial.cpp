// The tutorial file reader on arbitrary bytes: text that is XML reads into records whose links
// and derived fields hold (each section points at its lesson, OK ends exactly the "null" and
// "WindowEvent" sections, locations stay in 0..6, lists are never empty, the exit record names
// the last lesson), and filling a section text without any variable either leaves a text
// without tokens unchanged or raises the variable error, nothing else.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "pimora/pimoraTutorialModule/external/TutorialExternalizer.hpp"
#include "pimora/pimoraTutorialModule/external/error/TutorialVarMismatch.hpp"
#include "pimora/pimoraTutorialModule/parser/TutorialFileReader.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/XmlDocument.hpp"

using namespace platform;
using namespace pimora;

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "tutorial fuzz: %s\n", why);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    XmlElement root;
    try {
        root = XmlDocument::parse(text).root();
    } catch (const Error& e) {
        if (e.message.rfind(XmlDocument::kMalformedPrefix, 0) != 0) fail("unexpected error kind");
        return 0;
    }
    const TutorialFileReader::Contents c = TutorialFileReader::read(root);
    if (!c.exit) fail("no exit record");
    if (c.exit->tutorial != (c.lessons.empty() ? nullptr : c.lessons.back())) fail("exit names another lesson");
    if (c.exit->tutorialWindowLocation > 6) fail("exit location out of range");
    const TutorialExternalizer none;
    for (const auto& lesson : c.lessons) {
        if (lesson->isFinished) fail("a lesson read as finished");
        for (const auto& s : lesson->sections) {
            if (s->tutorial != lesson.get()) fail("a section points at another lesson");
            if (s->onGreatClickNext != (s->action == u"null" || s->action == u"WindowEvent")) fail("OK rule");
            if (s->tutorialWindowLocation > 6) fail("location out of range");
            if (s->visualAction.empty() || s->exception.empty()) fail("an empty list");
            try {
                if (none.replaceText(s->text) != s->text) fail("a text changed without variables");
            } catch (const TutorialVarMismatch&) {
            }
        }
    }
    return 0;
}
