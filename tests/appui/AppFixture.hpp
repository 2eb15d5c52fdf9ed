#pragma once
// App tests: the GUI fixture (pristine process state, headless stage, virtual time, the module
// not started: boot() does that), the app's files registered (the source assets and the
// built pictures), analytics, ads and the probe scripted to fail quietly and the text service on
// a scripted address (or all of them on the local services, see scriptedNetwork), local stores
// in a temporary directory and the application's exit recorded. boot() runs the app's real
// start-up on the stage.
#include <memory>
#include <string>
#include <vector>

#include "lexiquill/LexiquillMobile.hpp"
#include "lexiquill/screens/ErrorPopup.hpp"
#include "tests/support/GuiFixture.hpp"
#include "tests/appui/ServicesEnv.hpp"
#include "tests/support/ScopedEnv.hpp"
#include "tests/support/TempDir.hpp"

namespace appuitest {

class AppFixture : public testsupport::GuiFixture {
protected:
    static constexpr const char* kTextService = "http://text.test/json";

    void SetUp() override;
    void TearDown() override;
    void configure() override;
    void hostMade() override;
    bool startsGui() const override { return false; }
    // False: nothing is scripted; the local services run in-process for the test and the text
    // service, the probe, analytics and ads point at them (a test may point one elsewhere in its
    // own configure), so every address is reached for real.
    virtual bool scriptedNetwork() const { return true; }
    // The local services; only while scriptedNetwork() is false.
    services::LocalServices& localServices() { return m_services->local; }

    // Starts the app from the asset directory's settings file and runs until the main menu has
    // been requested and shown. False when the start-up did not get there.
    bool boot(lexiquill::LexiquillMobile::Options options = {});
    // Advances virtual time, running the frames and timers due meanwhile.
    void advance(double ms) { rt().advance(ms); }
    bool runUntil(const std::function<bool()>& cond, double maxVirtualMs = 60000) {
        return rt().runUntil(cond, maxVirtualMs);
    }
    // Requests the text service received whose body names the action.
    size_t requestsFor(const std::string& action) const;
    platform::String currentScreen() const;
    // The app's error popup (Globals::errorPopup) as the screen it is.
    std::shared_ptr<lexiquill::ErrorPopup> errorPopup() const;

    std::shared_ptr<lexiquill::LexiquillMobile> app;
    std::vector<int> exits;

private:
    std::unique_ptr<testsupport::TempDir> m_stores;
    std::unique_ptr<ServicesEnv> m_services;
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> m_env;
};

// A file under the build directory's screenshot folder for this test binary.
std::string screenshotPath(const std::string& name);

}  // namespace appuitest
