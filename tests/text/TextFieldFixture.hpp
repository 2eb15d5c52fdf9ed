#pragma once
// A 400x300 stage with input on virtual time, fresh fonts, and text fields in "Scada" 20.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.hpp"
#include "platform/input/StageInput.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace texttest {

using namespace platform;

class TextFieldFixture : public testsupport::RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T = TextField>
    std::shared_ptr<T> field(const char* name, double x = 0, double y = 0, bool onStage = true) {
        auto f = make<T>();
        f->setName(fromUtf8(name));
        f->setDefaultTextFormat(scada());
        f->setX(x);
        f->setY(y);
        if (onStage) stage->addChild(f);
        return f;
    }
    static TextFormat scada(double size = 20);
    // Records "target:type[:text]" for the given event types heard on `on`.
    void listen(EventDispatcher& on, const std::vector<std::u16string>& types);
    std::string log() const;
    // Taps the leading quarter of character i (so a caret lands before it) of a field (stage coordinates from its boundaries).
    void tapChar(TextField& f, long i);

    std::shared_ptr<Stage> stage;
    std::unique_ptr<StageInput> input;
    std::vector<std::string> events;
};

}  // namespace texttest
