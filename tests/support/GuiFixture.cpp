/*
 * Gives each GUI test a headless host on top of the runtime that RuntimeFixture sets up. SetUp
 * either runs initGui, which makes the host and then fills in GuiModuleSettings from it, or makes
 * a bare 450 by 800 host. initGui and restart can replace the host during a test; both drop the
 * old one, reset the process state and only then build the next.
 */
#include "tests/support/GuiFixture.hpp"

#include <filesystem>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/hosts/HostOptions.hpp"
#include "platform/system/Trace.hpp"
#include "platform/text/FontRegistry.hpp"

namespace testsupport {

void GuiFixture::SetUp() {
    RuntimeFixture::SetUp();
    if (startsGui()) initGui();
    else makeHost(450, 800);
}

void GuiFixture::TearDown() {
    // The host goes while the runtime beneath it is still up.
    m_host.reset();
    RuntimeFixture::TearDown();
}

void GuiFixture::tapAt(const platform::DisplayObject& object, double x, double y) {
    const auto p = object.localToGlobal(platform::Point(x, y));
    input().tap(p.x, p.y);
}

void GuiFixture::tapCentre(const platform::DisplayObject& object) {
    // Bounds are taken in the object's own coordinates, which tapAt expects: x = 10 and width =
    // 100 give a tap at x = 60.
    const auto b = object.getBounds(&object);
    tapAt(object, b.x + b.width / 2, b.y + b.height / 2);
}

void GuiFixture::configure() {
    platform::Trace::setSink([this](const platform::String& line) { traced.push_back(line); });
}

void GuiFixture::makeHost(int stageWidth, int stageHeight) {
    platform::HostOptions options;
    options.headless = true;
    options.width = stageWidth;
    options.height = stageHeight;
    m_host = std::make_unique<platform::HeadlessHost>(options);
    // Called once m_host is set, so an override can already use host() and stage().
    hostMade();
}

void GuiFixture::restart() {
    // The size is read before the host is dropped, since the stage belongs to it.
    const int w = m_host ? stage().stageWidth() : 450;
    const int h = m_host ? stage().stageHeight() : 800;
    m_host.reset();
    freshState();
    makeHost(w, h);
}

void GuiFixture::initGui(double scalingFactor, int stageWidth, int stageHeight, bool initiated) {
    using pimora::GuiModuleSettings;
    // A host of an earlier state goes first: the fresh state needs a host of its own.
    if (m_host) {
        m_host.reset();
        freshState();
    }
    makeHost(stageWidth, stageHeight);
    GuiModuleSettings::setSTAGE_REF(m_host->stagePtr());
    GuiModuleSettings::STAGE_WIDTH = static_cast<uint32_t>(stageWidth);
    GuiModuleSettings::STAGE_HEIGHT = static_cast<uint32_t>(stageHeight);
    GuiModuleSettings::TEXT_FONT = platform::FontRegistry::APP_FONT_FAMILY;
    GuiModuleSettings::setSCALING_FACTOR(scalingFactor);
    // The stage and settings are in place by now, but the module stays unmarked and guiStarted
    // does not run.
    if (!initiated) return;
    pimora::PimoraGuiModule::setInitiated();
    guiStarted();
}

void GuiFixture::frames(int n) {
    for (int i = 0; i < n; ++i) rt().stepFrame();
}

bool GuiFixture::screenshot(const std::string& path) {
    std::error_code ec;
    // The error is ignored here; if the directory is unusable, the result of the write below
    // tells.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return m_host->writeScreenshot(path);
}

size_t GuiFixture::tracedCount(platform::StringView text) const {
    size_t n = 0;
    // Counts lines, not occurrences: a line with the text twice adds one.
    for (const auto& line : traced)
        if (line.find(text) != platform::String::npos) ++n;
    return n;
}

}  // namespace testsupport
