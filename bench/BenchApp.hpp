#pragma once
// Stages for benchmarks of the SDK's and the app's parts, on virtual time.
#include <memory>

#include "lexiquill/assets/AppResources.hpp"
#include "lexiquill/settings/AtlasIDs.hpp"
#include "lexiquill/settings/EmbeddedAssets.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/hosts/HeadlessHost.hpp"
#include "platform/hosts/HostOptions.hpp"
#include "platform/runtime/Runtime.hpp"

// A headless host of a size.
inline std::unique_ptr<platform::HeadlessHost> benchHost(int width, int height) {
    platform::HostOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    return std::make_unique<platform::HeadlessHost>(options);
}

// A headless stage with the GUI module's state as its start-up leaves it.
struct BenchStage {
    std::unique_ptr<platform::HeadlessHost> host;

    BenchStage(int width, int height) {
        platform::Runtime::resetForTests();
        host = benchHost(width, height);
        pimora::GuiModuleSettings::setSTAGE_REF(host->stagePtr());
        pimora::GuiModuleSettings::STAGE_WIDTH = width;
        pimora::GuiModuleSettings::STAGE_HEIGHT = height;
        pimora::GuiModuleSettings::AUTOSCALE_XY = false;
        pimora::GuiModuleSettings::AUTOSCALE_COMPONENTS_DIMENTIONS = false;
        pimora::GuiModuleSettings::setSCALING_FACTOR(1);
        pimora::PimoraGuiModule::setInitiated();
    }
    ~BenchStage() {
        host.reset();
        platform::Runtime::resetForTests();
    }
    BenchStage(const BenchStage&) = delete;
    BenchStage& operator=(const BenchStage&) = delete;
};

// The app's target size (750 x 1334) with its font, atlas and Globals as its start-up leaves
// them: the setting for the app's cards.
struct BenchApp : BenchStage {
    BenchApp() : BenchStage(750, 1334) {
        pimora::GuiModuleSettings::TEXT_FONT = u"Scada";
        lexiquill::AppResources::load();
        pimora::PimoraGuiModule::createSpriteAtlas(
            lexiquill::AtlasIDs::Main, platform::make<platform::Bitmap>(lexiquill::EmbeddedAssets::_mainBMP()),
            platform::XmlDocument::parse(lexiquill::EmbeddedAssets::_mainXML()).root());
        lexiquill::Globals::init();
    }
};
