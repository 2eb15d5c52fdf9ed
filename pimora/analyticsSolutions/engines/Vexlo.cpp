/*
 * Turns reporting calls into records and hands them to one URL loader per servlet. An event
 * operation sets its fields on the common part and calls apiUrl, which queues the record until
 * m_ready is set and after that submits it to the servlet's loader. purgeQueue sets that flag and
 * sends what waits; it is called when the configuration reply carries the server time or, failing
 * that, when a time poll gets a numeric answer. Timer and load callbacks hold the engine weakly,
 * so they do nothing once it is gone.
 */
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pimora/analyticsSolutions/engines/URLBatchLoader.hpp"
#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"
#include "pimora/analyticsSolutions/engines/generators/SessionIDGenerator.hpp"
#include "pimora/analyticsSolutions/engines/generators/UserIDGenerator.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "pimora/network/URLTimeoutLoader.hpp"
#include "pimora/utils/SystemInformation.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "pimora/vexlo/VexloANEController.hpp"
#include "pimora/vexlo/VexloAneAndroidController.hpp"
#include "pimora/vexlo/descriptors/DeviceParams.hpp"
#include "platform/core/ClassRegistry.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Json.hpp"
#include "platform/core/Number.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/system/Capabilities.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(Vexlo, u"analyticsSolutions.engines::Vexlo", nullptr)

using platform::Number;
using platform::String;
using platform::StringView;
using platform::Value;

namespace {

constexpr char16_t kDefaultServiceUrl[] = u"http://127.0.0.1:8080/API/";

// Shared by all engines, because the setters are static: a service URL or a printout can be given
// before any engine exists.
struct Statics {
    Vexlo::Printout printout;
    String serviceUrl;
};

Statics& statics() {
    return platform::ProcessState::get<Statics>();
}

// An empty value leaves the record as it is, so a member set earlier under the same name stays.
void whenGiven(const Value& record, StringView name, const String& value) {
    if (!value.empty()) record.set(name, Value(value));
}

// A text read as a number when it is a whole number; 0 otherwise.
int32_t wholeOrZero(const String& text) {
    // "1080" gives 1080 and "1080.5" gives 0. sendDeviceReport leaves out a width or height of 0,
    // so an unusable text ends as a missing member, not as a wrong size.
    const double d = Number::fromString(text);
    return Number::isInteger(d) ? Number::toInt32(d) : 0;
}

bool isTraceSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// Every run of white space becomes one space; nothing is trimmed.
String collapseWhiteSpace(const String& text) {
    String out;
    out.reserve(text.size());
    // True while the last character read was white space, so only the first of a run writes a
    // space: "at f", CR, LF, tab, "at g" becomes "at f at g". A leading run still leaves one
    // space.
    bool inRun = false;
    for (char16_t c : text) {
        if (isTraceSpace(c)) {
            if (!inRun) out += u' ';
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    return out;
}

}  // namespace

Vexlo::Vexlo() = default;

// Uses new because make_shared cannot reach the private constructor. The shared owner is required:
// without it weak_from_this gives an empty pointer and the callbacks would do nothing.
std::shared_ptr<Vexlo> Vexlo::create() { return std::shared_ptr<Vexlo>(new Vexlo()); }

Vexlo::~Vexlo() {
    // The two handles mark "none" differently: NO_TIMEOUT for the ping, 0 for the time poll.
    if (m_pingTimeout != NO_TIMEOUT) TimerUtils::clearTimeOut(m_pingTimeout);
    // The runtime may be gone before the engine is, so it is asked for in the form that can give
    // null.
    if (m_timePoll)
        if (auto* rt = platform::Runtime::existing()) rt->clearTimer(m_timePoll);
}

// Worked out anew at each call, so a changed setting applies from the next request that asks for
// it.
String Vexlo::serviceUrl() {
    String url = statics().serviceUrl;
    if (url.empty()) {
        const char* env = std::getenv("LEXIQUILL_ANALYTICS_URL");
        // A variable that is set but empty counts as not set.
        url = env && *env ? platform::fromUtf8(env) : String(kDefaultServiceUrl);
    }
    // The servlet name is appended directly, so a base ending in "API" would otherwise give
    // "APIGetGameConfig".
    if (!platform::endsWith(url, u"/")) url += u'/';
    return url;
}

void Vexlo::setServiceUrl(StringView url) { statics().serviceUrl = String(url); }

void Vexlo::printout(Printout p) { statics().printout = std::move(p); }

// Calls may nest. What an inner call swallows does not stop the outer operation; purgeQueue relies
// on this to go on with the next record after one that fails.
void Vexlo::guarded(const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        // Analytics never disturbs the code that reports: the record is lost.
    }
}

void Vexlo::print(const String& text) const {
    const String line = u"[Pimora Analytics] >>" + text;
    if (const Printout& p = statics().printout) {
        // Each output has its own try, so a printout that throws does not keep the line from the
        // debug log.
        try {
            p(line);
        } catch (...) {
        }
    }
    try {
        DebugLogger::appendText(line);
    } catch (...) {
    }
}

// --- start

void Vexlo::init(Text token, const Value& configData) {
    // Must be set before config runs, since the request URL takes the token from here.
    m_token = token;
    guarded([this] { initANE(); });
    // A userID member that is null or undefined passes an empty text on; a configuration without
    // the member leaves the generator alone.
    if (configData.isObject() && configData.has(u"userID")) {
        Value id = configData.get(u"userID");
        UserIDGenerator::instance().userID(id.isNullish() ? String() : id.toString());
    }
    // The slow loaders of the busiest categories are not made: every category goes out
    // through a fast loader, one record per request, so a slow one would only tick on an
    // empty list.
    m_initialised = true;
    // This only starts the load. isReady is therefore already true while records still wait in the
    // queue for the reply.
    guarded([this] { config(); });
}

void Vexlo::initDataProvider() {
    if (!m_holder) guarded([this] { initANE(); });
}

void Vexlo::initANE() {
    // Dropped first, so that each early return below leaves the engine with no holder, not with an
    // old one.
    m_holder.reset();
    if (SystemInformation::opSystem() != SystemInformation::ANDROID) return;
    // Registered here so that the engine's own reference keeps the type in the build.
    VexloAneAndroidController::registerClass();
    const platform::ClassInfo* holderClass = platform::ClassRegistry::find(u"vexlo::VexloAneAndroidController");
    if (!holderClass) return;
    m_holder = holderClass->createAs<VexloANEController>();
    if (m_holder->isSupported && m_holder->vexloController) {
        m_holder->vexloController->initDataProvider(
            platform::ExtensionValue::dictionary({{u"printToConsole", u"true"}}));
        // Set only when the data provider was started. error and the hardware id search read it,
        // and a supported holder without a controller stays uninitiated.
        m_holder->initiated = true;
    }
}

// --- configuration and server time

String Vexlo::requestUrl(StringView servlet) const {
    // Encoded because a token such as "a&b" would otherwise end the parameter at the "&"; it goes
    // out as "a%26b".
    return serviceUrl() + String(servlet) + u"?Token=" + Number::encodeURIComponent(m_token);
}

void Vexlo::request(StringView servlet, std::function<void(const String&)> onReply, std::function<void()> onFailure) {
    const String url = requestUrl(servlet);
    auto loader = URLTimeoutLoader::create(platform::URLRequest(url), 1000, 3);
    std::weak_ptr<Vexlo> weak = weak_from_this();
    loader->addEventListener(platform::EventType::COMPLETE, [weak, onReply](platform::Event& e) {
        // The lock is released again at the end of this test, so the callbacks passed in take
        // their own lock before they use the engine.
        if (!weak.lock()) return;
        auto* source = e.targetAs<URLTimeoutLoader>();
        // With no loader to read, the reply is an empty text. The reply handlers parse it inside
        // their own try blocks.
        const String text = source && source->loader() ? source->loader()->dataAsString() : String();
        onReply(text);
    });
    // The query is cut off for the log because it holds the token.
    print(u"Fetching " + platform::urlWithoutQuery(url));
    loader->load(std::nullopt, [weak, onFailure] {
        if (weak.lock()) onFailure();
    });
}

// A load that fails and a reply that cannot be parsed both end in useDefaultConfiguration.
void Vexlo::config() {
    std::weak_ptr<Vexlo> weak = weak_from_this();
    request(
        u"GetGameConfig",
        [weak](const String& text) {
            if (auto self = weak.lock()) self->onConfigReply(text);
        },
        [weak] {
            if (auto self = weak.lock()) self->useDefaultConfiguration();
        });
}

void Vexlo::onConfigReply(const String& text) {
    // Both handlers recover in the same way. They differ only in how they get the message: the
    // platform's own error carries one, anything else has to be described.
    try {
        m_configuration = ReportsConfiguration::fromReply(platform::parseJson(text));
    } catch (const platform::Error& e) {
        print(u"ERROR: Cought an error during config process:" + e.message);
        useDefaultConfiguration();
        return;
    } catch (...) {
        print(u"ERROR: Cought an error during config process:" + platform::describeException(std::current_exception()));
        useDefaultConfiguration();
        return;
    }
    const double now = platform::getTimer();
    m_configurationTime = now;
    // NaN means that the reply brought no server time. The queue then stays closed and the poll
    // has to fetch the time.
    if (std::isnan(m_configuration->CurrentServerTimeStamp)) {
        startTimeWait();
    } else {
        // The timer reading that belongs to CurrentServerTimeStamp. It must be stored before
        // purgeQueue, which computes the missing event times from the pair.
        m_serverTimeReceivedAt = now;
        purgeQueue();
    }
}

void Vexlo::useDefaultConfiguration() {
    print(u"unable to fetch config from server. using default configuration.");
    m_configuration = ReportsConfiguration{};
    m_configurationTime = platform::getTimer();
    // Losing the configuration does not release the queue: that is left to the time poll.
    startTimeWait();
}

void Vexlo::startTimeWait() {
    // Keeps to one poll at a time, and to none when there is no configuration to store the time in
    // or the time is already known.
    if (m_timePoll || !m_configuration || !std::isnan(m_configuration->CurrentServerTimeStamp)) return;
    std::weak_ptr<Vexlo> weak = weak_from_this();
    m_timePoll = platform::Runtime::instance().setInterval(1000, [weak] {
        if (auto self = weak.lock()) self->pollServerTime();
    });
}

void Vexlo::stopTimeWait() {
    if (!m_timePoll) return;
    platform::Runtime::instance().clearTimer(m_timePoll);
    // The zero is also the state that waitingForServerTime reads: late answers from polls still
    // under way are ignored and their failures are not logged.
    m_timePoll = 0;
}

void Vexlo::pollServerTime() {
    std::weak_ptr<Vexlo> weak = weak_from_this();
    request(
        u"GetSrvTime",
        [weak](const String& text) {
            if (auto self = weak.lock()) self->onServerTimeReply(text);
        },
        [weak] {
            auto self = weak.lock();
            if (self && self->waitingForServerTime()) self->print(u"unable to get server Time");
        });
}

void Vexlo::onServerTimeReply(const String& text) {
    // Overlapping polls: only the first numeric answer counts.
    if (!waitingForServerTime()) return;
    double time;
    try {
        time = ReportsConfiguration::timeStampOf(platform::parseJson(text).get(u"time"));
    } catch (...) {
        const String message = platform::describeException(std::current_exception());
        print(u"ERROR: Cought an error during get server Time process:" + message);
        print(u"unable to get server Time");
        // Returns without stopping the timer, so the next tick asks again.
        return;
    }
    // An answer without a number is not logged as an error; the poll simply goes on.
    if (std::isnan(time)) return;
    // There is a configuration to write to, because startTimeWait starts the poll only when one
    // exists.
    m_configuration->CurrentServerTimeStamp = time;
    m_serverTimeReceivedAt = platform::getTimer();
    stopTimeWait();
    // Comes last: the time stamp and its timer reading must both be in place before the waiting
    // records get their event times.
    purgeQueue();
}

// --- records

platform::Value Vexlo::eventTime(double madeAt) const {
    // Null marks a time that is not known yet; purgeQueue looks for it and fills it in.
    if (!m_configuration || std::isnan(m_configuration->CurrentServerTimeStamp)) return Value(nullptr);
    // With a server time of 1000000 received at timer 5000, a record made at 5200 gets 1000200.
    // One made at 3000, before the answer came, gets 998000.
    return Value(m_configuration->CurrentServerTimeStamp + (madeAt - m_serverTimeReceivedAt));
}

platform::Value Vexlo::commonRecord() {
    Value record = Value::object();
    record.set(u"UserID", Value(UserIDGenerator::instance().getUserID()));
    record.set(u"SessionID", Value(SessionIDGenerator::instance().getSessionID()));
    record.set(u"EventTimeLong", eventTime(platform::getTimer()));
    return record;
}

// Without a configuration nothing counts as off: the record is built and queued, and apiUrl checks
// the category again when the queue is purged.
bool Vexlo::switchedOff(StringView servlet) const { return m_configuration && !m_configuration->isEnabled(servlet); }

void Vexlo::purgeQueue() {
    // Set before the loop, since apiUrl would otherwise put each record straight back into the
    // queue.
    m_ready = true;
    std::deque<ReportDesc> waiting = std::move(m_queue);
    // A moved-from deque is valid but not promised to be empty, so it is emptied here.
    m_queue.clear();
    for (ReportDesc& report : waiting) {
        guarded([&] {
            // Uses the moment the record was queued, not the present one, so the wait does not
            // shift the event time. If no server time is known even now, the member stays null.
            if (report.obj.get(u"EventTimeLong").isNull()) report.obj.set(u"EventTimeLong", eventTime(report.madeAt));
            apiUrl(report.servlet, report.obj);
        });
    }
}

void Vexlo::apiUrl(StringView servlet, Value record) {
    if (!m_ready) {
        // Checked before the append, so the length never passes the bound: with 1000 waiting the
        // oldest goes and the new record makes it 1000 again.
        if (m_queue.size() >= MAX_QUEUED) {
            m_queue.pop_front();
            print(u"WARNING: the waiting queue is full (" + Number::toString(static_cast<double>(MAX_QUEUED)) +
                  u" records); the oldest was dropped");
        }
        m_queue.emplace_back(String(servlet), std::move(record), platform::getTimer());
        return;
    }
    // purgeQueue is public and can open the queue before a configuration has come; the default one
    // then decides which categories are on.
    const ReportsConfiguration configuration = m_configuration.value_or(ReportsConfiguration{});
    if (!configuration.isEnabled(servlet)) return;
    guarded([&] {
        // A servlet gets its loader with the first record that is let through.
        auto it = m_loaders.find(servlet);
        URLBatchLoader& loader = it != m_loaders.end() ? *it->second : getNewLoader(servlet);
        loader.submit(std::move(record));
    });
}

URLBatchLoader& Vexlo::getNewLoader(StringView servlet, bool fast) {
    uint32_t batchTime = TIME_TO_SEND_FAST;
    if (!fast) {
        // Multiplied in 64 bits, since 3000000 seconds times 1000 is 3000000000, above the int32_t
        // limit. A negative interval becomes 0.
        batchTime = m_configuration
                        ? static_cast<uint32_t>(std::max<int64_t>(0, int64_t{m_configuration->PingIntervalSecs} * 1000))
                        : TIME_TO_SEND_SLOW;
    }
    // The engine owns the loaders, so a shared pointer in their callbacks would form a cycle and
    // neither would ever be destroyed.
    std::weak_ptr<Vexlo> weak = weak_from_this();
    auto loader = std::make_unique<URLBatchLoader>(
        String(servlet), m_token,
        [weak] {
            if (auto self = weak.lock()) self->restartPing();
        },
        batchTime, fast ? BATCH_SIZE_FAST : BATCH_SIZE_SLOW);
    loader->printout([weak](const String& line) {
        if (auto self = weak.lock()) self->print(line);
    });
    // Taken before the move. The reference stays valid because moving a unique_ptr leaves the
    // object where it is.
    URLBatchLoader& made = *loader;
    m_loaders[String(servlet)] = std::move(loader);
    return made;
}

const URLBatchLoader* Vexlo::loader(StringView servlet) const {
    auto it = m_loaders.find(servlet);
    return it == m_loaders.end() ? nullptr : it->second.get();
}

void Vexlo::flush() {
    // Guarded one by one, so a loader that fails does not keep the others from sending. The
    // init-capture is needed because C++17 lambdas cannot capture a structured binding directly.
    // Records still in m_queue are not touched.
    for (auto& [servlet, loader] : m_loaders) guarded([&loader = loader] { loader->flush(); });
}

void Vexlo::token(Text value) {
    if (value == m_token) return;
    m_token = value;
    // Each loader holds its own copy of the token and has to be told. Queued records carry none,
    // so they go out with the new one.
    for (auto& [servlet, loader] : m_loaders) loader->token(value);
}

void Vexlo::userID(Text id) { UserIDGenerator::instance().userID(id); }

// --- the idle ping

void Vexlo::restartPing() {
    // The old timeout is cancelled first, so at most one ping is pending however often the loaders
    // call back.
    if (m_pingTimeout != NO_TIMEOUT) {
        TimerUtils::clearTimeOut(m_pingTimeout);
        m_pingTimeout = NO_TIMEOUT;
    }
    const int32_t secs = m_configuration ? m_configuration->PingIntervalSecs : 10;
    // An interval of 0 or less from the server means no ping, not a timer of no delay.
    if (secs <= 0) return;
    // Three intervals: 10 seconds give 30000 ms. The product is formed as a double and capped, so
    // an interval above 1431655 seconds still fits the uint32_t cast.
    const double ms = std::min(double(secs) * 3 * 1000, double(NO_TIMEOUT - 1));
    std::weak_ptr<Vexlo> weak = weak_from_this();
    m_pingTimeout = TimerUtils::setTimeOut(
        [weak] {
            if (auto self = weak.lock()) self->onPing();
        },
        static_cast<uint32_t>(ms));
}

void Vexlo::onPing() {
    // This timeout has fired, so its handle is forgotten before restartPing could try to cancel
    // it.
    m_pingTimeout = NO_TIMEOUT;
    // The ping record is built as the protocol has it but not sent: the service has no use
    // for it and sending one every interval would keep the radio busy for nothing.
    guarded([this] {
        Value record = commonRecord();
        record.set(u"EventType", Value(String(u"AppPing")));
        record.set(u"HardwareID", Value(HardwareIDGenerator::instance().getHardwareID()));
    });
    // Arms the next timeout, so the ping repeats for as long as no send restarts it.
    restartPing();
}

// --- event operations

String Vexlo::getPlatform() {
    // The version prefix is tested first, so a mobile system gets its own name whatever the player
    // type says.
    const String version = platform::Capabilities::version();
    if (platform::startsWith(version, u"AND")) return u"android";
    if (platform::startsWith(version, u"IOS")) return u"ios";
    const String player = platform::Capabilities::playerType();
    if (player == u"Desktop") return u"desktop";
    if (player == u"ActiveX" || player == u"PlugIn") return u"web";
    return {};
}

void Vexlo::click(Text buttonID, Text state, double xx, double yy, Text screenName) {
    // Capturing by reference is enough here and in the operations below, because report runs the
    // function before it returns.
    report(u"Clicks", [&] { return AnalyticsRecords::click(buttonID, state, xx, yy, screenName); });
}

void Vexlo::screen(Text sourceScreen, Text targetScreen, Text sourceVisitTimeSecs) {
    report(u"Screens", [&] { return AnalyticsRecords::screen(sourceScreen, targetScreen, sourceVisitTimeSecs); });
}

void Vexlo::customEvent(Text category, Text action, Text label, Text value) {
    report(u"Custom", [&] { return AnalyticsRecords::customEvent(category, action, label, value); });
}

void Vexlo::tutorial(Text lessonID, Text sectionID, Text eventType) {
    report(u"Tutorials", [&] { return AnalyticsRecords::tutorial(lessonID, sectionID, eventType); });
}

void Vexlo::social(Text socialNetworkType, Text socialNetworkID, Text eventType, Text param1, Text param2) {
    report(u"Socials", [&] {
        return AnalyticsRecords::social(socialNetworkType, socialNetworkID, eventType, param1, param2);
    });
}

void Vexlo::user(Text firstName, Text lastName, Text email, Text locale, Text gender, Text socialNwType,
                 Text socialNwID) {
    report(u"Users", [&] {
        // Fetched inside the function, so the search for the hardware id is not made when the
        // category is off.
        AnalyticsRecords::Fields fields{{u"HardwareID", HardwareIDGenerator::instance().getHardwareID()}};
        for (auto& f : AnalyticsRecords::user(firstName, lastName, email, locale, gender, socialNwType, socialNwID))
            fields.push_back(std::move(f));
        return fields;
    });
}

void Vexlo::ad(Text adsProviderID, Text adsProviderName, Text adPlatform, Text adType, Text adEvent) {
    report(u"Advertisements",
           [&] { return AnalyticsRecords::ad(adsProviderID, adsProviderName, adPlatform, adType, adEvent); });
}

void Vexlo::application(Text eventType, Text hardwareID, Text SDKVersion, Text opSys, Text browser,
                        Text scalingFactor, Text originalWidth, Text originalHeight, Text deviceWidth,
                        Text deviceHeight) {
    guarded([&] {
        if (switchedOff(u"Applications")) return;
        Value r = commonRecord();
        r.set(u"Platform", Value(getPlatform()));
        for (const auto& [name, value] :
             AnalyticsRecords::application(eventType, hardwareID, SDKVersion, opSys, browser, scalingFactor,
                                           originalWidth, originalHeight, deviceWidth, deviceHeight))
            r.set(name, Value(value));
        const Value hw = r.get(u"HardwareID");
        // An application record without a hardware id falls back to the user id, so the member is
        // filled whenever there is one.
        if (!hw.isString() || hw.asString().empty()) r.set(u"HardwareID", r.get(u"UserID"));
        apiUrl(u"Applications", r);
        // Reached only when Applications is on: switching that category off also skips the device
        // report made from here.
        reportDeviceParams(wholeOrZero(deviceWidth), wholeOrZero(deviceHeight));
    });
}

void Vexlo::report(StringView servlet, const std::function<AnalyticsRecords::Fields()>& fields) {
    guarded([&] {
        if (switchedOff(servlet)) return;
        Value r = commonRecord();
        // Set after the common part, so a field with the name of a common member takes its place.
        for (const auto& [name, value] : fields()) r.set(name, Value(value));
        apiUrl(servlet, r);
    });
}

void Vexlo::reportDeviceParams(int32_t devWidth, int32_t devHeight) {
    guarded([&] {
        if (switchedOff(u"DeviceInfo")) return;
        std::weak_ptr<Vexlo> weak = weak_from_this();
        TimerUtils::setTimeOut(
            [weak, devWidth, devHeight] {
                // The timer fires after the outer guarded has returned, so the delayed work needs
                // a guard of its own.
                if (auto self = weak.lock()) guarded([&] { self->sendDeviceReport(devWidth, devHeight); });
            },
            2000);
    });
}

std::optional<DeviceParams> Vexlo::holderDeviceParams() const {
    if (!m_holder) return std::nullopt;
    // An extension that throws counts as one without data, and the callers keep the values they
    // already have.
    try {
        return m_holder->getDeviceParams();
    } catch (...) {
        return std::nullopt;
    }
}

void Vexlo::sendDeviceReport(int32_t devWidth, int32_t devHeight) {
    Value r = commonRecord();
    DeviceParams d;
    d.deviceWidth = devWidth;
    d.deviceHeight = devHeight;
    // The protocol's "dpi" members carry the screen's full resolution, not a density.
    d.deviceXPPI = platform::Capabilities::screenResolutionX();
    d.deviceYPPI = platform::Capabilities::screenResolutionY();
    d.devicePixelRatio = platform::Capabilities::pixelAspectRatio();
    // -1 stands for an unknown level, which is left out of the record below.
    d.batteryLevel = -1;
    // Replaces the whole set, not member by member: the width and height passed in are then
    // dropped, even where the extension's own are 0.
    if (std::optional<DeviceParams> native = holderDeviceParams()) d = *native;

    whenGiven(r, u"DeviceModel", d.deviceModel);
    whenGiven(r, u"DeviceBrand", d.deviceBrand);
    whenGiven(r, u"DeviceHardware", d.deviceHardware);
    whenGiven(r, u"DeviceManufacturer", d.deviceManufacturer);
    if (d.deviceWidth != 0) r.set(u"DeviceWidth", Value(d.deviceWidth));
    if (d.deviceHeight != 0) r.set(u"DeviceHeight", Value(d.deviceHeight));
    if (!std::isnan(d.deviceXPPI)) r.set(u"XDpi", Value(d.deviceXPPI));
    if (!std::isnan(d.deviceYPPI)) r.set(u"YDpi", Value(d.deviceYPPI));
    if (!std::isnan(d.devicePixelRatio)) r.set(u"DevicePixelRatio", Value(d.devicePixelRatio));
    whenGiven(r, u"UniqueHardwareID", d.deviceUniqueID);
    whenGiven(r, u"AppVersion", d.appVersion);
    whenGiven(r, u"AppPackage", d.appPackage);
    if (d.batteryLevel != -1) r.set(u"BatteryLevel", Value(d.batteryLevel));
    whenGiven(r, u"OpSys", d.opSys);
    apiUrl(u"DeviceInfo", r);
}

void Vexlo::error(Text errorDescription, Text stackTrace, Text screenName) {
    guarded([&] {
        if (switchedOff(u"Errors")) return;
        // Only the first "#" goes: "#12 at #3" becomes "12 at #3".
        const String description = platform::replaceFirst(errorDescription, u"#", u"");
        const String trace = collapseWhiteSpace(platform::replaceFirst(stackTrace, u"#", u""));
        Value r = commonRecord();
        r.set(u"ErrorDecriptios", Value(description));
        r.set(u"StackTrace", Value(trace));
        r.set(u"Platform", Value(getPlatform()));
        r.set(u"Opsys", Value(SystemInformation::opSystem()));
        r.set(u"Browser", Value(String()));
        r.set(u"SourceScreen", Value(screenName));
        // These defaults stay in the record when the extension gives nothing, so here an unknown
        // battery level is sent as -1, unlike in the device report.
        r.set(u"BatteryLevel", Value(-1));
        r.set(u"MemoryUsage", Value(0));
        whenGiven(r, u"AppVersion", platform::Capabilities::appVersionNumber());
        r.set(u"DeviceModel", Value(String()));
        // Asked only when the data provider was started. What it gives replaces the defaults
        // above; empty texts and a level of -1 leave them standing.
        if (m_holder && m_holder->initiated) {
            if (std::optional<DeviceParams> d = holderDeviceParams()) {
                whenGiven(r, u"DeviceModel", d->deviceModel);
                if (d->batteryLevel != -1) r.set(u"BatteryLevel", Value(d->batteryLevel));
                whenGiven(r, u"Opsys", d->opSys);
                whenGiven(r, u"AppVersion", d->appVersion);
            }
        }
        apiUrl(u"Errors", r);
    });
}

}  // namespace pimora
