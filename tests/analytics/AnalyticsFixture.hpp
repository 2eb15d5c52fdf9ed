#pragma once
// Analytics and ads tests start from a fresh runtime on a virtual clock, every SDK, platform
// and analytics static in its first state, the local stores in a temporary directory, a known
// list of network interfaces, and every line that anything logs captured (the engine's
// printout, the debug run log, the trace output, the loggers' printout, the runtime's log).
#include <memory>
#include <string>
#include <vector>

#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "platform/core/Json.hpp"
#include "platform/core/Value.hpp"
#include "platform/extensions/NativeExtension.hpp"
#include "platform/system/NetworkInterface.hpp"
#include "tests/support/RuntimeFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace analyticstest {

using namespace platform;

class AnalyticsTest : public testsupport::RuntimeFixture {
protected:
    void configure() override;

    // Forget the live stores and the identifiers as a restarted process would.
    void restartProcess();
    // Acts as this platform ("AND", "IOS", "LNX", ...).
    void actAs(const char16_t* osCode);
    // Runs the loop (virtual time in frame steps, real I/O meanwhile) until cond holds.
    bool runUntil(const std::function<bool()>& cond, double realMs = 15000);
    // Runs the loop for this much virtual time.
    void runFor(double virtualMs);

    // Every captured line, from every sink.
    std::vector<String> allLines() const;
    size_t linesWith(StringView text) const;
    // Lines of the engine's printout that contain the text.
    size_t printedWith(StringView text) const;

    std::vector<String> printed;  // the engine's printout
    std::vector<String> traced;
    std::vector<String> loggerLines;
    std::unique_ptr<testsupport::TempDir> storeDir = std::make_unique<testsupport::TempDir>();
};

NetworkInterface iface(const char16_t* name, const char16_t* mac, bool loopback = false);

// A device-data extension whose getDeviceParams answer a test sets; it records every call.
class FakeVexloExtension : public NativeExtension {
public:
    ExtensionValue call(const String& name, const std::vector<ExtensionValue>& args) override;
    size_t count(StringView name) const;

    ExtensionValue answer;  // what getDeviceParams returns
    bool throwOnDeviceParams = false;
    std::vector<std::pair<String, std::vector<ExtensionValue>>> calls;
};

// A device record of the extension's class with the fields given (the others absent).
ExtensionValue deviceRecord(ExtensionValue::Entries fields);
// Registers a fake under "com.pimora.vexlo".
std::shared_ptr<FakeVexloExtension> installFakeVexlo();

// The records of the Data of one request, parsed.
Value parseData(const std::string& data);

}  // namespace analyticstest
