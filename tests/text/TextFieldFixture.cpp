/*
 * Sets up the stage and its input for text field tests and gives them ways to act on a field and
 * record what it raises. Listeners add entries to the shared events list, and log() joins them
 * with spaces, so a test can compare the whole order of events at once.
 */
#include "tests/text/TextFieldFixture.hpp"

#include "platform/events/TextEvent.hpp"
#include "platform/display/Drag.hpp"
#include "platform/input/Mouse.hpp"
#include "platform/system/Browser.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/text/FontRegistry.hpp"

namespace texttest {

void TextFieldFixture::SetUp() {
    RuntimeFixture::SetUp();
    stage = make<Stage>(400, 300);
    input = std::make_unique<StageInput>(stage);
}

// Undoes SetUp in reverse: the input was built on the stage, so it goes first.
void TextFieldFixture::TearDown() {
    input.reset();
    stage.reset();
    RuntimeFixture::TearDown();
}

TextFormat TextFieldFixture::scada(double size) {
    TextFormat f;
    f.font = String(u"Scada");
    f.size = size;
    f.color = 0x000000;
    return f;
}

void TextFieldFixture::listen(EventDispatcher& on, const std::vector<std::u16string>& types) {
    for (const auto& type : types) {
        // The listener writes to this fixture through its captured pointer, so the dispatcher must
        // not raise events after the fixture is gone.
        on.addEventListener(type, [this](Event& e) {
            auto* o = dynamic_cast<DisplayObject*>(e.target());
            std::string entry = (o ? toUtf8(o->name()) : std::string("?")) + ":" + toUtf8(e.type());
            if (auto* t = dynamic_cast<TextEvent*>(&e)) entry += ":" + toUtf8(t->text);
            events.push_back(entry);
        });
    }
}

std::string TextFieldFixture::log() const {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
}

void TextFieldFixture::tapChar(TextField& f, long i) {
    auto box = f.getCharBoundaries(i);
    // A failed ASSERT returns from this helper alone; the calling test carries on without the tap.
    ASSERT_TRUE(box.has_value()) << "no character " << i;
    Point p = f.localToGlobal(Point(box->x + box->width / 4, box->y + box->height / 2));
    input->tap(p.x, p.y);
}

}  // namespace texttest
