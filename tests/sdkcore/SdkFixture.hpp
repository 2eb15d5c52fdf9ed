#pragma once
// Each SDK test starts from a fresh runtime on a virtual clock, every SDK and platform static
// back to its first state, the local stores in a temporary directory, and the trace output
// captured in `traced`.
#include <memory>
#include <vector>

#include "platform/core/String.hpp"
#include "tests/support/RuntimeFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace sdktest {

class SdkFixture : public testsupport::RuntimeFixture {
protected:
    void configure() override;

    // Forget the live stores as a restarted process would (nothing unflushed is written).
    void restartStores();
    // Trace lines that contain the text.
    size_t tracedCount(platform::StringView text) const;
    // Runs n frames of the virtual clock.
    void frames(int n);

    std::vector<platform::String> traced;
    std::unique_ptr<testsupport::TempDir> storeDir = std::make_unique<testsupport::TempDir>();
};

}  // namespace sdktest
