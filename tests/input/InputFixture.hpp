#pragma once
// A 200x200 stage with its input on virtual time, and a recorder of the events objects hear.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/StageInput.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace inputtest {

using namespace platform;

class InputFixture : public testsupport::RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sprite with a filled rectangle (alpha as given) at (x, y) of its parent.
    SpritePtr box(const char* name, double x, double y, double w, double h, double alpha = 1.0,
                  DisplayObjectContainer* parent = nullptr);
    // Makes the input; tests that need other settings call it again first.
    void makeInput(const InputSettings& settings = {});

    // Records "target:type" for every event of the given types that `on` hears (with
    // targetOnly, only those aimed at `on` itself).
    void listen(EventDispatcher& on, const std::vector<std::u16string>& types, bool targetOnly = false);
    std::string log() const;

    std::shared_ptr<Stage> stage;
    std::unique_ptr<StageInput> input;
    std::vector<std::string> events;
    std::vector<int> exits;
};

// The name of an event's target ("stage" for the stage).
std::string nameOf(EventDispatcher* d);

}  // namespace inputtest
