#pragma once
// The maker's usage-analytics client. init fetches the remote configuration, which switches
// each category of report on or off and may carry the server's time; without that time it
// polls the server once a second until one comes. Until configuration and time are known
// every record waits in memory (at most MAX_QUEUED, the oldest dropped first); then each is
// sent at once as one HTTP GET to the servlet of its category. Every record carries its
// event time: the server time plus the runtime's time elapsed since that server time was
// received, taken when the record was made. No operation raises to its caller, and no line
// the engine logs carries the token or a query.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "pimora/analyticsSolutions/config/ReportsConfiguration.hpp"
#include "pimora/analyticsSolutions/paradigms/AnalyticsRecords.hpp"
#include "pimora/analyticsSolutions/paradigms/ReportDesc.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

class URLBatchLoader;
class VexloANEController;
class DeviceParams;

class Vexlo : public std::enable_shared_from_this<Vexlo> {
public:
    static constexpr uint32_t TIME_TO_SEND_FAST = 1000;
    static constexpr uint32_t TIME_TO_SEND_SLOW = 10000;
    static constexpr uint32_t BATCH_SIZE_FAST = 1;
    static constexpr uint32_t BATCH_SIZE_SLOW = 10;
    static constexpr char16_t VERSION[] = u"1.0.1";
    static constexpr uint32_t NO_TIMEOUT = 4294967295u;
    // The waiting queue's bound for a run in which the server time never comes.
    static constexpr size_t MAX_QUEUED = 1000;

    using Printout = std::function<void(const platform::String&)>;
    using Text = const platform::String&;

    static const platform::ClassInfo& staticClassInfo();
    // The engine is shared-owned: its timers and loads hold it weakly.
    static std::shared_ptr<Vexlo> create();
    ~Vexlo();

    // The analytics service's base URL, to which the servlet name is appended: the setting,
    // else LEXIQUILL_ANALYTICS_URL, else "http://127.0.0.1:8080/API/". "" returns to the
    // environment's choice.
    static platform::String serviceUrl();
    static void setServiceUrl(platform::StringView url);

    void init(Text token, const platform::Value& configData = platform::Value());
    // Starts only the device-data extension (when there is no holder yet); no server contact.
    void initDataProvider();
    // Makes a new extension holder for the OS: the Android holder (by its class name) for
    // "AND", none for any other code; starts its data provider when it is supported.
    void initANE();
    void config();
    void purgeQueue();
    void flush();
    // The init has run (the facade then hands the engine out).
    bool isReady() const { return m_initialised; }
    std::shared_ptr<VexloANEController> vexloANE() const { return m_holder; }
    void token(Text value);
    static void userID(Text id);
    static void printout(Printout p);

    // Event operations: each builds its record and submits it under its servlet.
    void click(Text buttonID, Text state, double xx, double yy, Text screenName);
    void screen(Text sourceScreen, Text targetScreen, Text sourceVisitTimeSecs);
    void customEvent(Text category, Text action, Text label, Text value);
    void tutorial(Text lessonID, Text sectionID, Text eventType);
    void social(Text socialNetworkType, Text socialNetworkID, Text eventType, Text param1 = u"",
                Text param2 = u"");
    void user(Text firstName, Text lastName, Text email, Text locale, Text gender, Text socialNwType = u"",
              Text socialNwID = u"");
    void ad(Text adsProviderID, Text adsProviderName, Text adPlatform, Text adType, Text adEvent);
    void application(Text eventType, Text hardwareID, Text SDKVersion, Text opSys, Text browser, Text scalingFactor,
                     Text originalWidth, Text originalHeight, Text deviceWidth, Text deviceHeight);
    // The device report, made 2000 ms later.
    void reportDeviceParams(int32_t devWidth, int32_t devHeight);
    void error(Text errorDescription, Text stackTrace, Text screenName);

    // "android", "ios", "desktop", "web" or "".
    static platform::String getPlatform();

    // State, for diagnostics and tests.
    bool isPurged() const { return m_ready; }
    const std::optional<ReportsConfiguration>& configuration() const { return m_configuration; }
    size_t queueLength() const { return m_queue.size(); }
    bool waitingForServerTime() const { return m_timePoll != 0; }
    uint32_t pingTimeout() const { return m_pingTimeout; }
    const URLBatchLoader* loader(platform::StringView servlet) const;

private:
    Vexlo();

    bool m_initialised = false;
    bool m_ready = false;
    platform::String m_token;
    std::optional<ReportsConfiguration> m_configuration;
    double m_configurationTime = 0;
    double m_serverTimeReceivedAt = 0;
    std::shared_ptr<VexloANEController> m_holder;
    platform::TimerId m_timePoll = 0;
    uint32_t m_pingTimeout = NO_TIMEOUT;
    std::deque<ReportDesc> m_queue;
    std::map<platform::String, std::unique_ptr<URLBatchLoader>, std::less<>> m_loaders;

    void print(const platform::String& text) const;
    platform::String requestUrl(platform::StringView servlet) const;
    void request(platform::StringView servlet, std::function<void(const platform::String&)> onReply,
                 std::function<void()> onFailure);
    void onConfigReply(const platform::String& text);
    void useDefaultConfiguration();
    void startTimeWait();
    void stopTimeWait();
    void pollServerTime();
    void onServerTimeReply(const platform::String& text);

    // The category is known to be off: its records are not built.
    bool switchedOff(platform::StringView servlet) const;
    platform::Value commonRecord();
    platform::Value eventTime(double madeAt) const;
    void apiUrl(platform::StringView servlet, platform::Value record);
    // A record of the servlet's category: the common part, then the fields (built only when the
    // category is on; what building them throws is caught like any failure of a report).
    void report(platform::StringView servlet, const std::function<AnalyticsRecords::Fields()>& fields);
    URLBatchLoader& getNewLoader(platform::StringView servlet, bool fast = true);
    void restartPing();
    void onPing();
    void sendDeviceReport(int32_t devWidth, int32_t devHeight);
    std::optional<DeviceParams> holderDeviceParams() const;
    // Runs an operation so that nothing it raises reaches the caller.
    static void guarded(const std::function<void()>& operation);
};

}  // namespace pimora
