#pragma once
// Facebook tests start from a fresh runtime on a virtual clock, the SDK's statics reset and no
// Facebook extension registered. Every line the SDK traces or prints is kept in `lines`, so a
// test can check that none of them carries a token or a user's data.
#include <memory>
#include <vector>

#include "platform/core/String.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace facebooktest {

class FacebookTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lines (traced, printed or logged) that contain the text.
    size_t lineCount(platform::StringView text) const;
    // Fails the test when a line holds any of the texts.
    void expectNoLineHolds(const std::vector<platform::String>& secrets) const;

    std::vector<platform::String> lines;
};

}  // namespace facebooktest
