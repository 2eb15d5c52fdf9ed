/*
 * Builds the stage, the input and the event log that input tests share. SetUp prepares the runtime
 * first, redirects the exit handler so that codes collect in `exits`, and creates the stage before
 * the input that is made from it. Listeners added through listen append to `events`, which log
 * joins with single spaces for comparison.
 */
#include "tests/input/InputFixture.hpp"

#include "platform/display/Drag.hpp"
#include "platform/input/Mouse.hpp"
#include "platform/system/Application.hpp"

namespace inputtest {

std::string nameOf(EventDispatcher* d) {
    // Has to come before the DisplayObject test, which a stage would pass too.
    if (dynamic_cast<Stage*>(d)) return "stage";
    if (auto* o = dynamic_cast<DisplayObject*>(d)) return toUtf8(o->name());
    return d ? "?" : "null";
}

void InputFixture::SetUp() {
    RuntimeFixture::SetUp();
    Application::setExitHandler([this](int code) { exits.push_back(code); });
    stage = make<Stage>(200, 200);
    makeInput();
}

void InputFixture::TearDown() {
    // The input goes before the stage it was made from.
    input.reset();
    stage.reset();
    RuntimeFixture::TearDown();
}

void InputFixture::makeInput(const InputSettings& settings) {
    // Destroys the old input before the new one is built, so two never serve one stage.
    input.reset();
    input = std::make_unique<StageInput>(stage, settings);
}

SpritePtr InputFixture::box(const char* name, double x, double y, double w, double h, double alpha,
                            DisplayObjectContainer* parent) {
    auto s = make<Sprite>();
    s->setName(fromUtf8(name));
    s->graphics().beginFill(0x336699, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    (parent ? parent : stage.get())->addChild(s);
    return s;
}

void InputFixture::listen(EventDispatcher& on, const std::vector<std::u16string>& types, bool targetOnly) {
    for (const auto& type : types) {
        on.addEventListener(type, [this, targetOnly](Event& e) {
            if (targetOnly && e.eventPhase() != EventPhase::AtTarget) return;
            events.push_back(nameOf(e.target()) + ":" + toUtf8(e.type()));
        });
    }
}

std::string InputFixture::log() const {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
}

}  // namespace inputtest
