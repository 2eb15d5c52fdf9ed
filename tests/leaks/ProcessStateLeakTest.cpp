// The SDK booted on the headless host and ended through the process-state owner leaves nothing:
// no slot, no slot made by the teardown itself, none of the objects it ran, and (this executable
// runs under LeakSanitizer) no unreachable allocation, although a download, a timed retry and
// a tween were still running when it ended.
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <filesystem>
#include <memory>

#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/network/URLTimeoutLoader.hpp"
#include "pimora/pimoraGamesInitiator/Pimora.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/hosts/HeadlessHost.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/storage/LocalStore.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using namespace pimora;
using platform::ProcessState;

class PlainScreen : public GuiBasicScreen {
public:
    PLATFORM_CLASS_INFO
    using GuiBasicScreen::GuiBasicScreen;
};
PLATFORM_DEFINE_CLASS_INFO(PlainScreen, u"tests.leaks::PlainScreen", &GuiBasicScreen::staticClassInfo())

TEST(ProcessStateLeak, ABootedSdkEndedThroughTheOwnerLeavesNothing) {
    testsupport::TempDir stores;
    platform::Runtime::resetForTests();
    platform::LocalStore::setDirectory(stores.path());
    pimora::Vexlo::setServiceUrl(u"http://analytics.test/API/");
    auto& scripted = platform::ScriptedTransport::instance();
    scripted.scriptPrefix("http://analytics.test/", platform::ScriptedReply::fail());
    // Answers only after the state has ended: the download and its retries are in flight then.
    scripted.script("http://slow.test/data", platform::ScriptedReply::text("late", 200, 60000));
    platform::EmbeddedResources::loadFrom(LEXIQUILL_SOURCE_ASSETS);

    std::weak_ptr<platform::Stage> stageWatch;
    std::weak_ptr<ScreenManager> managerWatch;
    std::weak_ptr<PlainScreen> screenWatch;
    std::weak_ptr<URLTimeoutLoader> loaderWatch;
    std::weak_ptr<platform::Sprite> tweenedWatch;
    {
        platform::HostOptions options;
        options.headless = true;
        options.width = 450;
        options.height = 800;
        auto host = std::make_unique<platform::HeadlessHost>(options);
        auto& rt = platform::Runtime::instance();
        const std::string settings =
            (std::filesystem::path(TEST_DATA_DIR).parent_path() / "boot" / "settings.xml").string();
        int booted = 0;
        Pimora::init(host->stagePtr(), platform::fromUtf8(settings), [&] { ++booted; }, Pimora::SMARTPHONE_TOUCH,
                     u"", {PimoraGuiModule::staticClassInfo()});
        ASSERT_TRUE(rt.runUntil([&] { return booted == 1; }, 10000));

        auto manager = ScreenManager::InstancePtr();
        host->stage().addChild(manager);
        auto screen = platform::make<PlainScreen>(u"Only");
        manager->submitScreen(screen);
        manager->gotoScreen(u"Only");
        rt.advance(1000);

        auto loader = URLTimeoutLoader::create(platform::URLRequest(u"http://slow.test/data"), 500, -1);
        loader->load();
        auto tweened = platform::make<platform::Sprite>();
        screen->addChild(tweened);
        TweenFactory::tweenTo(tweened, 30, platform::Value::object({{u"x", platform::Value(300)}}));
        rt.advance(800);  // the first attempt timed out; the next one runs

        stageWatch = host->stagePtr();
        managerWatch = manager;
        screenWatch = screen;
        loaderWatch = loader;
        tweenedWatch = tweened;
        // The test lets go of everything; only the process state holds on now.
    }
    EXPECT_FALSE(loaderWatch.expired()) << "a running attempt keeps its loader";
    EXPECT_GT(ProcessState::slotCount(), 0u);

    ProcessState::end();

    EXPECT_EQ(ProcessState::slotCount(), 0u);
    EXPECT_EQ(ProcessState::madeDuringTeardown(), 0u);
    EXPECT_TRUE(stageWatch.expired());
    EXPECT_TRUE(managerWatch.expired());
    EXPECT_TRUE(screenWatch.expired());
    EXPECT_TRUE(loaderWatch.expired());
    EXPECT_TRUE(tweenedWatch.expired());
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found unreachable allocations";
}

}  // namespace
