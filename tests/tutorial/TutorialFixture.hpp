#pragma once
// Tutorial tests: the GUI-module fixture (headless stage, virtual clock, module initiated) with
// the tutorial module initiated on the stage and the GUI module's class handed over, a second
// analytics engine that records every event, and a small screen of test elements.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pimora/analyticsSolutions/interfaces/IAnalytics.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/buttons/GuiButtonWithBackground.hpp"
#include "platform/core/XmlElement.hpp"
#include "platform/display/BitmapData.hpp"
#include "tests/support/GuiFixture.hpp"

namespace tutorialtest {

class RecordingAnalytics : public pimora::IAnalytics {
public:
    struct Event {
        platform::String action;
        std::optional<platform::String> label;
        bool operator==(const Event&) const = default;
    };
    void init(const platform::String&, const Config*) override {}
    void trackPageview(const platform::String&) override {}
    void trackEvent(const platform::String& category, const platform::String& action,
                    const std::optional<platform::String>& label, double) override {
        if (category == u"TUTORIAL_EVENT") events.push_back({action, label});
    }
    bool isReady() const override { return true; }
    std::vector<Event> events;
};

class TutorialFixture : public testsupport::GuiFixture {
protected:
    void SetUp() override;

    // Starts the module as the initiator does, with the section (none by default).
    void initModule(const platform::String& settingsXml = {});
    static platform::XmlElement xml(const platform::String& text);
    // Starts a run from a tutorial document given as text.
    void start(const platform::String& tutorialXml);
    // A pointer click at a stage point.
    void click(double x, double y) { input().tap(x, y); }
    // The stage as drawn now.
    platform::BitmapDataPtr frame();
    // The OK button's centre on the stage.
    void clickOk();
    // The text of the platform error the call raises, without the logger's location suffix.
    static platform::String thrown(const std::function<void()>& call);
    // Actions only ("TutorialStart", ...), in order.
    std::vector<platform::String> actions() const;

    std::shared_ptr<RecordingAnalytics> analytics;
    // The test screen: a button "btn" (100 x 40 at (40, 80)), pressed `presses` times, and a
    // plain element "panel" (100 x 40 at (200, 650)).
    std::shared_ptr<pimora::GuiButtonWithBackground> button;
    std::shared_ptr<pimora::GuiElement> panel;
    int presses = 0;
    int completions = 0;
};

}  // namespace tutorialtest
