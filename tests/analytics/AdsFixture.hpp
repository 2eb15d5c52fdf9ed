/*
 * Gives ads tests a builder for waterfall entries, a counter for request callbacks and a fixture
 * that configures the shared AdsProviderManager. A test builds entries with entry(), passes them
 * to config(), and hands the callbacks of a Calls object to its requests to see how they ended.
 */
#pragma once
// The ads waterfall with scripted ad networks; entries are made here or come from the ads peer.
#include <memory>
#include <string>
#include <vector>

#include "pimora/monetizationSolutions/adsWaterfall/AdData.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "platform/extensions/ScriptedAdNetwork.hpp"
#include "tests/analytics/AnalyticsFixture.hpp"

namespace analyticstest {

using Network = ScriptedAdNetwork::Network;
using Outcome = ScriptedAdNetwork::Outcome;
using AdKind = ScriptedAdNetwork::AdKind;

inline std::shared_ptr<pimora::adsWaterfall::AdData> entry(const char16_t* provider, const char16_t* type,
                                             const char16_t* adID = u"unit", const char16_t* platform = u"Android",
                                             const char16_t* providerID = u"7") {
    auto e = std::make_shared<pimora::adsWaterfall::AdData>();
    e->AdsProviderID = String(providerID);
    e->AdsProviderName = String(provider);
    e->Type = String(type);
    e->Platform = String(platform);
    e->AdID = String(adID);
    return e;
}

// Counts the calls of a request's callbacks.
struct Calls {
    // The callbacks capture this object by pointer, so it must stay in place and outlive every
    // request that holds one.
    int fails = 0;
    int completes = 0;
    pimora::AdsProviderManager::Callback onFail() {
        return [this] { ++fails; };
    }
    pimora::AdsProviderManager::Callback onComplete() {
        return [this] { ++completes; };
    }
};

class Ads : public AnalyticsTest {
protected:
    // The manager is a single instance, so a configuration set here is seen by all code that asks
    // for it.
    pimora::AdsProviderManager& ads() { return pimora::AdsProviderManager::Instance(); }
    void config(std::vector<std::shared_ptr<pimora::adsWaterfall::AdData>> entries) { ads().InitConfig(entries); }
};

}  // namespace analyticstest
