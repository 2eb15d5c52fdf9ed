#pragma once
// App-core tests: the GUI fixture (pristine process state, headless stage, virtual time), the
// screen manager on the stage, Globals initialised,
// and the text service on a scripted address unless a test points it at a local peer.
#include <functional>
#include <memory>
#include <string>

#include "lexiquill/gui/components/EditAreaAbstrcat.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "platform/core/Value.hpp"
#include "tests/support/GuiFixture.hpp"

namespace appcoretest {

inline constexpr char kTextService[] = "http://text.test/json";

// A card as the managers see it: records what they ask of it. As the Writer card does, it marks
// the shown correction's mark as the current one.
class TestCard : public lexiquill::EditAreaAbstrcat {
public:
    PLATFORM_CLASS_INFO

    explicit TestCard(platform::MakeKey makeKey, bool writer = true)
        : EditAreaAbstrcat(makeKey, u"testCard"), m_writer(writer) {}

    void replace(const platform::String& html) override;
    platform::String text() const override { return typed; }
    void perfectText() override { ++perfect; }
    bool isWriterCard() const override { return m_writer; }
    void showCorrections(const std::shared_ptr<lexiquill::CorrectionDesc>& correction) override;
    void onEdit() override { ++edits; }

    platform::String typed;
    std::vector<platform::String> replaced;
    std::vector<platform::String> shown;  // event ids
    int perfect = 0;
    int edits = 0;

private:
    bool m_writer;
};

// A screen or popup that counts its life-cycle calls.
class TestScreen : public pimora::GuiBasicScreen {
public:
    PLATFORM_CLASS_INFO

    TestScreen(platform::MakeKey makeKey, const platform::String& id, const platform::String& type)
        : GuiBasicScreen(makeKey, id, type) {}
    void reset() override {
        GuiBasicScreen::reset();
        ++resets;
    }
    void clear() override {
        GuiBasicScreen::clear();
        ++clears;
    }
    int resets = 0;
    int clears = 0;
};

class AppcoreFixture : public testsupport::GuiFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The app's pictures, atlas, Globals and scripted service in every started module.
    void guiStarted() override;

    void advance(double ms) { rt().advance(ms); }
    bool runUntil(const std::function<bool()>& cond, double realMs = 10000) {
        return rt().runUntil(cond, 1e9, realMs);
    }
    // Registers a test screen ("SCREEN" or "POPUP") under the id.
    std::shared_ptr<TestScreen> screen(const platform::String& id, const platform::String& type = u"SCREEN");
    // Shows the screen and lets its change end.
    void show(const platform::String& id);
    platform::String current() const;
    // The scripted text service answers every request with the body (status 200).
    void serviceAnswers(const std::string& body, double delayMs = 0);
    // The JSON bodies the scripted text service received.
    std::vector<platform::Value> serviceBodies() const;
    bool loadingShown() const;
    // Registers a test popup as "ErrorPopup" and shows a test "WriterScreen" under it.
    void onTheWriterScreen();

    std::shared_ptr<TestCard> card;
    std::shared_ptr<TestScreen> errorPopup;
};

}  // namespace appcoretest
