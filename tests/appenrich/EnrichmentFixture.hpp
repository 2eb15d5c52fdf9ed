#pragma once
// The enrichment panels' tests: the app booted on the headless stage with the scripted text
// service, an accordion of the Enrichment screen's proportions on the stage, and helpers that
// read descriptors and replies from JSON.
#include <memory>
#include <string>

#include "lexiquill/gui/components/panels/enrichment/SwapComponent.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/responses/WordInfoResponse.hpp"
#include "platform/core/Json.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appenrichtest {

class EnrichmentFixture : public appuitest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(boot());
    }
    std::shared_ptr<lexiquill::SwapComponent> accordion(double w = 600, double h = 900) {
        auto a = platform::make<lexiquill::SwapComponent>(w, h);
        stage().addChild(a);
        return a;
    }
    static std::shared_ptr<lexiquill::CorrectionDesc> correction(const std::string& json) {
        return lexiquill::CorrectionDesc::fromObj(platform::parseJson(std::string_view(json)));
    }
    static std::shared_ptr<lexiquill::WordInfoResponse> wordInfo(const std::string& infoJson) {
        return lexiquill::WordInfoResponse::fromObj(platform::parseJson(std::string_view("{\"info\":" + infoJson + "}")));
    }
};

}  // namespace appenrichtest
