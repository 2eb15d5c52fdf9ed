/*
 * Resets and redirects the local stores, captures trace lines for counting, and steps the test
 * runtime frame by frame.
 */
#include "tests/sdkcore/SdkFixture.hpp"

#include "platform/storage/LocalStore.hpp"
#include "platform/system/Trace.hpp"

namespace sdktest {

void SdkFixture::configure() {
    platform::LocalStore::setDirectory(storeDir->path());
    platform::Trace::setSink([this](const platform::String& line) { traced.push_back(line); });
}

void SdkFixture::restartStores() {
    // The reset drops the live stores, so the directory is set again for stores opened afterwards
    // to find the saved files.
    platform::LocalStore::resetForTests();
    platform::LocalStore::setDirectory(storeDir->path());
}

size_t SdkFixture::tracedCount(platform::StringView text) const {
    size_t n = 0;
    for (const auto& line : traced)
        if (line.find(text) != platform::String::npos) ++n;
    return n;
}

void SdkFixture::frames(int n) {
    for (int i = 0; i < n; ++i) rt().stepFrame();
}

}  // namespace sdktest
