/*
 * Connects the analytics statics to sinks and stores that a test controls, and reads back what
 * they captured. configure() installs the sinks, each feeding its own list, and allLines() joins
 * those lists for the counting helpers. restartProcess() and actAs() change the state that the
 * engine starts from, while runUntil() and runFor() drive the runtime's loop. The remaining
 * functions build network interfaces, device records and a recording extension.
 */
#include "tests/analytics/AnalyticsFixture.hpp"

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"
#include "pimora/analyticsSolutions/engines/generators/SessionIDGenerator.hpp"
#include "pimora/analyticsSolutions/engines/generators/UserIDGenerator.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "pimora/utils/SystemInformation.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "pimora/utils/UUID/GUID.hpp"
#include "platform/extensions/AdMobExtension.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/extensions/InneractiveExtension.hpp"
#include "platform/extensions/WebAnalyticsTracker.hpp"
#include "platform/net/Transports.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/system/Capabilities.hpp"
#include "platform/system/NetworkInfo.hpp"
#include "platform/system/Trace.hpp"

namespace analyticstest {

// The sinks capture the fixture by pointer, so nothing may log through them after it is gone.
void AnalyticsTest::configure() {
    LocalStore::setDirectory(storeDir->path());
    // One fixed interface keeps the results independent of the network cards of the machine
    // running the tests.
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{iface(u"eth0", u"0A-1B-2C-3D-4E-5F")});
    Trace::setSink([this](const String& line) { traced.push_back(line); });
    pimora::Vexlo::printout([this](const String& line) { printed.push_back(line); });
    pimora::LoggerFactory::setGlobalPrintout([this](const String& line) { loggerLines.push_back(line); });
    pimora::DebugLogger::CACHE_LOG = true;
}

// The store is pointed at the same directory again after its reset, so data already written there
// can be found as after a real restart. The log sinks and captured lines stay.
void AnalyticsTest::restartProcess() {
    LocalStore::resetForTests();
    LocalStore::setDirectory(storeDir->path());
    pimora::HardwareIDGenerator::resetForTests();
    pimora::UserIDGenerator::resetForTests();
    pimora::SessionIDGenerator::resetForTests();
    pimora::Analytics::resetForTests();
}

void AnalyticsTest::actAs(const char16_t* osCode) {
    Capabilities::setOsCodeOverride(osCode);
    // Reset after the override, so that nothing worked out for the previous OS code is kept.
    pimora::SystemInformation::resetForTests();
}

bool AnalyticsTest::runUntil(const std::function<bool()>& cond, double realMs) {
    // The virtual limit is far beyond what a test needs, so realMs decides when to give up.
    return rt().runUntil(cond, 1e9, realMs);
}

void AnalyticsTest::runFor(double virtualMs) {
    const double end = now() + virtualMs;
    // The virtual limit is one millisecond past the goal, so the condition ends the run rather
    // than the limit.
    rt().runUntil([&] { return now() >= end; }, virtualMs + 1, 30000);
}

// Lines are grouped by sink, not by time, and a message that reached two sinks appears twice.
std::vector<String> AnalyticsTest::allLines() const {
    std::vector<String> all = printed;
    all.insert(all.end(), traced.begin(), traced.end());
    all.insert(all.end(), loggerLines.begin(), loggerLines.end());
    all.insert(all.end(), logLines.begin(), logLines.end());
    for (const String& line : split(pimora::DebugLogger::extractCurrentLog(), u"\n")) all.push_back(line);
    return all;
}

size_t AnalyticsTest::linesWith(StringView text) const {
    size_t n = 0;
    // Adds 0 or 1 for a line, however often the text occurs in it.
    for (const String& line : allLines()) n += line.find(text) != String::npos;
    return n;
}

size_t AnalyticsTest::printedWith(StringView text) const {
    size_t n = 0;
    for (const String& line : printed) n += line.find(text) != String::npos;
    return n;
}

NetworkInterface iface(const char16_t* name, const char16_t* mac, bool loopback) {
    NetworkInterface ni;
    ni.name = name;
    ni.displayName = name;
    ni.active = true;
    ni.hardwareAddress = mac;
    ni.loopback = loopback;
    return ni;
}

ExtensionValue FakeVexloExtension::call(const String& name, const std::vector<ExtensionValue>& args) {
    // Recorded before answering, so a call that throws is counted too.
    calls.emplace_back(name, args);
    if (name == u"getDeviceParams") {
        if (throwOnDeviceParams) throw IllegalOperationError(u"device data unavailable");
        return answer;
    }
    return {};
}

size_t FakeVexloExtension::count(StringView name) const {
    size_t n = 0;
    for (const auto& c : calls) n += c.first == name;
    return n;
}

// The class name matters: the bridge ignores a record of another class.
ExtensionValue deviceRecord(ExtensionValue::Entries fields) {
    return ExtensionValue::object(u"com.pimora.vexlo.descriptors::DeviceParams", std::move(fields));
}

std::shared_ptr<FakeVexloExtension> installFakeVexlo() {
    auto fake = std::make_shared<FakeVexloExtension>();
    // The registry and the test share the object, so a test can change the answer while the engine
    // runs.
    ExtensionRegistry::registerExtension(u"com.pimora.vexlo", fake);
    return fake;
}

Value parseData(const std::string& data) { return parseJson(std::string_view(data)); }

}  // namespace analyticstest
