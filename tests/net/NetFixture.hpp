#pragma once
// Shared set-up of the net tests: a fresh runtime on a virtual clock, transports and the asset
// directory back to their first state, the runtime's log lines captured, and a recorder of
// the events a loader raises.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/ProcessState.hpp"
#include "platform/events/ErrorEvent.hpp"
#include "platform/events/HTTPStatusEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/events/UncaughtErrorEvent.hpp"
#include "platform/net/Transports.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/runtime/Runtime.hpp"

namespace nettest {

using namespace platform;

inline const std::vector<String> kLoaderEventTypes = {
    EventType::OPEN,
    ProgressEvent::PROGRESS,
    HTTPStatusEvent::HTTP_RESPONSE_STATUS,
    HTTPStatusEvent::HTTP_STATUS,
    EventType::COMPLETE,
    IOErrorEvent::IO_ERROR,
    SecurityErrorEvent::SECURITY_ERROR,
};

// Records every loader event: its type, a copy, and the thread it arrived on.
struct EventRecorder {
    std::vector<std::string> types;
    std::vector<EventPtr> events;
    std::vector<std::thread::id> threads;

    void attach(EventDispatcher& d) {
        for (const String& type : kLoaderEventTypes) {
            d.addEventListener(type, [this](Event& e) {
                types.push_back(toUtf8(e.type()));
                events.push_back(e.clone());
                threads.push_back(std::this_thread::get_id());
            });
        }
    }
    bool ended() const { return has("complete") || has("ioError") || has("securityError"); }
    bool has(const std::string& type) const { return count(type) > 0; }
    size_t count(const std::string& type) const {
        size_t n = 0;
        for (const auto& t : types) n += t == type;
        return n;
    }
    // Position of the first event of the type, or -1.
    int indexOf(const std::string& type) const {
        for (size_t i = 0; i < types.size(); ++i) {
            if (types[i] == type) return static_cast<int>(i);
        }
        return -1;
    }
    template <class E>
    const E* first(const std::string& type) const {
        int i = indexOf(type);
        return i < 0 ? nullptr : dynamic_cast<const E*>(events[i].get());
    }
    // The types with repeated "progress" events folded into one.
    std::vector<std::string> sequence() const {
        std::vector<std::string> out;
        for (const auto& t : types) {
            if (out.empty() || out.back() != t || t != "progress") out.push_back(t);
        }
        return out;
    }
};

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::resetForTests();
        Runtime::instance().setLogSink([this](const String& line) { logLines.push_back(toUtf8(line)); });
        // Uncaught errors are recorded (and kept from the log unless a test wants them there).
        Runtime::instance().uncaughtErrorEvents().addEventListener(
            UncaughtErrorEvent::UNCAUGHT_ERROR, [this](Event& e) {
                uncaught.push_back(toUtf8(static_cast<UncaughtErrorEvent&>(e).text));
                if (!logUncaught) e.preventDefault();
            });
    }
    void TearDown() override { platform::ProcessState::reset(); }

    Runtime& runtime() { return Runtime::instance(); }

    // Runs the loop until cond() holds: virtual time moves in frame steps while the pumps wait
    // for real I/O, bounded by realMs of real time.
    bool runUntil(const std::function<bool()>& cond, double realMs = 10000) {
        return runtime().runUntil(cond, 1e9, realMs);
    }

    // Loads the request with rec listening and runs the loop until the load ends.
    std::shared_ptr<URLLoader> load(const URLRequest& req, EventRecorder& rec) {
        auto loader = URLLoader::create();
        rec.attach(*loader);
        loader->load(req);
        EXPECT_TRUE(runUntil([&] { return rec.ended(); })) << toUtf8(req.url);
        return loader;
    }

    // Some log line names the URL, and none carries its query (which holds SECRET).
    void expectLogNamesWithoutQuery(const std::string& url) {
        ASSERT_FALSE(logLines.empty());
        bool named = false;
        for (const auto& line : logLines) {
            EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
            EXPECT_EQ(line.find('?'), std::string::npos) << line;
            named = named || line.find(url) != std::string::npos;
        }
        EXPECT_TRUE(named);
    }

    std::vector<std::string> logLines;
    std::vector<std::string> uncaught;
    bool logUncaught = false;
};

}  // namespace nettest
