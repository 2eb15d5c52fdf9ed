#include "tests/sdkcore/SdkFixture.hpp"
#include "tests/support/SdkStatics.hpp"

#include "platform/net/Transports.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/system/Trace.hpp"

namespace sdktest {

namespace {
void resetStatics() {
    testsupport::resetServiceStatics();
    platform::Transports::resetForTests();
    platform::Trace::resetForTests();
}
}  // namespace

void SdkFixture::SetUp() {
    resetStatics();  // before the old runtime goes: its timers and frame listeners first
    RuntimeFixture::SetUp();
    resetStatics();
    platform::LocalStore::resetForTests();
    platform::LocalStore::setDirectory(storeDir->path());
    platform::Trace::setSink([this](const platform::String& line) { traced.push_back(line); });
}

void SdkFixture::TearDown() {
    resetStatics();
    platform::LocalStore::resetForTests();
    RuntimeFixture::TearDown();
}

void SdkFixture::restartStores() {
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
