#pragma once
// The local services started in-process on a free port, with the app's text service and probe
// addresses pointed at them for as long as this lives; point() sends the analytics and ads
// clients there too (their addresses are process state: a fixture calls it after each reset).
#include <memory>
#include <vector>

#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "services/LocalServices.hpp"
#include "tests/support/ScopedEnv.hpp"

namespace appuitest {

class ServicesEnv {
public:
    ServicesEnv() {
        local.start(0);
        env.push_back(std::make_unique<testsupport::ScopedEnv>("LEXIQUILL_TEXT_SERVICE_URL", local.url("/json").c_str()));
        env.push_back(std::make_unique<testsupport::ScopedEnv>("LEXIQUILL_PROBE_URL", local.url("/ok").c_str()));
        point();
    }
    void point() {
        pimora::Vexlo::setServiceUrl(platform::fromUtf8(local.url("/analytics/")));
        pimora::AdsProviderManager::setServiceUrl(platform::fromUtf8(local.url("/ads/")));
    }
    ~ServicesEnv() {
        env.clear();
        local.stop();
    }

    services::LocalServices local;

private:
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> env;
};

}  // namespace appuitest
