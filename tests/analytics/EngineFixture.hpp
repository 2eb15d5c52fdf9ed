#pragma once
// An engine talking real HTTP to an analytics peer on 127.0.0.1.
#include <memory>
#include <string>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "platform/net/CurlTransport.hpp"
#include "tests/analytics/AnalyticsFixture.hpp"
#include "tests/peers/AnalyticsPeer.hpp"

namespace analyticstest {

class EngineRun : public AnalyticsTest {
protected:
    peers::AnalyticsPeer peer;
    std::shared_ptr<pimora::Vexlo> engine;

    void SetUp() override {
        AnalyticsTest::SetUp();
        pimora::Vexlo::setServiceUrl(fromUtf8(peer.baseUrl()));
    }
    void TearDown() override {
        engine.reset();
        AnalyticsTest::TearDown();
    }
    // A new engine, initialised with the token and handed to the facade.
    void start(const char16_t* token = u"app-token") {
        engine = pimora::Vexlo::create();
        engine->init(token);
        pimora::Analytics::pimoraAnalytics(engine);
    }
    // Until the peer has the requests and their replies have come back: a test that ends
    // with a transfer still in flight leaves it to the next runtime.
    bool waitFor(const std::string& servlet, size_t n = 1) {
        return runUntil(
            [&] { return peer.count(servlet) >= n && platform::CurlTransport::instance().transfersInFlight() == 0; });
    }
    bool waitPurged() {
        return runUntil([&] { return engine->isPurged(); });
    }
    // The one record of each request of the servlet, in arrival order.
    std::vector<Value> records(const std::string& servlet) {
        std::vector<Value> out;
        for (const auto& r : peer.received(servlet)) {
            Value batch = parseData(r.data);
            EXPECT_TRUE(batch.isArray());
            EXPECT_EQ(batch.length(), 1u) << r.data;
            if (batch.length() > 0) out.push_back(batch.at(0));
        }
        return out;
    }
    Value onlyRecord(const std::string& servlet) {
        auto all = records(servlet);
        EXPECT_EQ(all.size(), 1u) << servlet;
        return all.empty() ? Value() : all[0];
    }
};

}  // namespace analyticstest
