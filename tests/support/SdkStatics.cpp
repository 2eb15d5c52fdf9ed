/*
 * Puts the SDK's services and the platform statics under them back to their first state through
 * one fixed sequence of static calls. The sequence runs from the services that use others down to
 * the ones being used, and the platform classes come last. Nothing is passed between the calls, so
 * their order is the only thing that ties them together. A new service belongs above whatever it
 * holds on to or is filed in.
 */
#include "tests/support/SdkStatics.hpp"

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"
#include "pimora/analyticsSolutions/engines/generators/SessionIDGenerator.hpp"
#include "pimora/analyticsSolutions/engines/generators/UserIDGenerator.hpp"
#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/ads/PimoraAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsManager.hpp"
#include "pimora/guiModule/appCheif/AppChief.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/gpu/StrScreenManager.hpp"
#include "pimora/guiModule/gui/SpSc.hpp"
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/streamingData/ImageDownloader.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"
#include "pimora/pimoraGamesInitiator/Pimora.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"
#include "pimora/utils/MemoryTracker.hpp"
#include "pimora/utils/SystemInformation.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "pimora/utils/UUID/GUID.hpp"
#include "platform/display/Drag.hpp"
#include "platform/media/SoundMixer.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "platform/system/Application.hpp"
#include "platform/system/Capabilities.hpp"
#include "platform/system/NetworkInfo.hpp"

namespace testsupport {

// No call is guarded: an exception from one of them would leave the function and the statics after
// it would keep their old state.
void resetServiceStatics() {
    // From the top down: what holds screens, sheets and sounds lets go before the registries
    // and pumps they are filed in.
    pimora::Pimora::resetForTests();
    pimora::AppChief::resetForTests();
    pimora::ScreenManager::resetForTests();
    pimora::StrScreenManager::resetForTests();
    pimora::PimoraAdsManager::resetForTests();
    pimora::ScreenAdsManager::resetForTests();
    pimora::ImageDownloader::resetForTests();
    pimora::PimoraTutorialModule::resetForTests();
    pimora::SpSc::resetForTests();
    // Sheets are dropped ahead of the asset managers below, in keeping with the top-down order.
    pimora::GuiAnimationSheet::resetForTests();
    pimora::PimoraAssetsIntegrator::resetForTests();
    pimora::AssetsManager::resetForTests();
    // The sound engine comes well before platform::SoundMixer, so the SDK side lets go of its
    // sounds while the mixer is still as the test left it.
    pimora::SorbeluneSoundsEngine::resetForTests();
    pimora::TweenFactory::resetForTests();
    pimora::Animator::resetForTests();
    pimora::TimerUtils::resetForTests();
    pimora::ScreensSettings::resetForTests();
    // Analytics goes first, then its engine, then the generators of the hardware, user and session
    // IDs.
    pimora::Analytics::resetForTests();
    pimora::Vexlo::resetForTests();
    pimora::HardwareIDGenerator::resetForTests();
    pimora::UserIDGenerator::resetForTests();
    pimora::SessionIDGenerator::resetForTests();
    pimora::GUID::resetForTests();
    pimora::DebugLogger::resetForTests();
    pimora::MemoryTracker::resetForTests();
    pimora::SystemInformation::resetForTests();
    // From here on only platform statics are reset, after the last pimora class that could still
    // refer to them.
    platform::SoundMixer::resetForTests();
    platform::Drag::resetForTests();
    platform::Capabilities::resetForTests();
    platform::NetworkInfo::resetForTests();
    platform::Application::resetForTests();
    platform::ScriptedTransport::resetForTests();
    platform::EmbeddedResources::resetForTests();
}

}  // namespace testsupport
