#pragma once
// A stage of the app's target size (750 x 1334) on virtual time, with the GUI module, the atlas
// and Globals as the app's start-up leaves them: the setting for benchmarks of the app's cards.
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

struct BenchApp {
    std::unique_ptr<platform::HeadlessHost> host;

    BenchApp() {
        platform::Runtime::resetForTests();
        platform::HostOptions options;
        options.headless = true;
        options.width = 750;
        options.height = 1334;
        host = std::make_unique<platform::HeadlessHost>(options);
        pimora::GuiModuleSettings::setSTAGE_REF(host->stagePtr());
        pimora::GuiModuleSettings::STAGE_WIDTH = 750;
        pimora::GuiModuleSettings::STAGE_HEIGHT = 1334;
        pimora::GuiModuleSettings::AUTOSCALE_XY = false;
        pimora::GuiModuleSettings::AUTOSCALE_COMPONENTS_DIMENTIONS = false;
        pimora::GuiModuleSettings::TEXT_FONT = u"Scada";
        pimora::GuiModuleSettings::setSCALING_FACTOR(1);
        pimora::PimoraGuiModule::setInitiated();
        lexiquill::AppResources::load();
        pimora::PimoraGuiModule::createSpriteAtlas(
            lexiquill::AtlasIDs::Main, platform::make<platform::Bitmap>(lexiquill::EmbeddedAssets::_mainBMP()),
            platform::XmlDocument::parse(lexiquill::EmbeddedAssets::_mainXML()).root());
        lexiquill::Globals::init();
    }
    ~BenchApp() {
        host.reset();
        platform::Runtime::resetForTests();
    }
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;
};
