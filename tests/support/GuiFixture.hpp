#pragma once
// A GUI-module test: pristine process state with a fresh runtime on virtual time, a headless
// host whose stage is GuiModuleSettings::STAGE_REF, the stage size recorded as at start-up, the
// scaling factor set and the module marked initiated, as the start-up leaves them. Log lines of
// the SDK's loggers are kept in `traced`.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Stage.hpp"
#include "platform/hosts/HeadlessHost.hpp"
#include "platform/input/StageInput.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace testsupport {

class GuiFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void configure() override;
    // False: SetUp makes the host only, the module not initiated and no stage recorded (the
    // start-up under test does that).
    virtual bool startsGui() const { return true; }
    // Runs at the end of each initGui that leaves the module initiated.
    virtual void guiStarted() {}
    // Runs each time a new host is made (a host takes over the application's exit).
    virtual void hostMade() {}

    // What SetUp gives the module; a test may call initGui again to change it, which starts
    // from pristine process state and a new host.
    void initGui(double scalingFactor = 1.0, int stageWidth = 450, int stageHeight = 800, bool initiated = true);
    // Pristine process state and a new host of the same size, the module not initiated.
    void restart();

    platform::Stage& stage() { return m_host->stage(); }
    // Puts the element on the stage at (x, y) and hands it back.
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> element, double x, double y) {
        element->setX(x);
        element->setY(y);
        stage().addChild(element);
        return element;
    }
    const platform::StagePtr& stagePtr() const { return m_host->stagePtr(); }
    platform::StageInput& input() { return m_host->input(); }
    // A tap at a point of a display object, in its own coordinates.
    void tapAt(const platform::DisplayObject& object, double x, double y);
    // A tap at the centre of a display object's bounds.
    void tapCentre(const platform::DisplayObject& object);
    platform::HeadlessHost& host() { return *m_host; }
    void frames(int n);
    // Writes what the stage shows (rendered now) as a PNG, making the directory; false when
    // it cannot be written.
    bool screenshot(const std::string& path);

    // Traced log lines that contain the text.
    size_t tracedCount(platform::StringView text) const;

    std::vector<platform::String> traced;

private:
    void makeHost(int stageWidth, int stageHeight);
    std::unique_ptr<platform::HeadlessHost> m_host;
};

}  // namespace testsupport
