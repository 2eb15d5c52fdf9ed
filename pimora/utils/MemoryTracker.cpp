/*
 * Keeps a process-wide list of weakly held objects and, on request, writes out those that
 * something still owns. gcAndCheck puts a frame listener on the stage, onFrame counts frames and
 * then starts a timer, and the timer runs report. These steps share one Statics slot with the
 * list, the listener token, the frame count and the timer id, and a check starts only while the
 * stage set beforehand is alive.
 */
#include "pimora/utils/MemoryTracker.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/runtime/Runtime.hpp"
#include "platform/system/Trace.hpp"
#include "platform/text/TextField.hpp"

namespace pimora {

using platform::String;

PLATFORM_DEFINE_CLASS_INFO(MemoryTracker, u"utils::MemoryTracker", nullptr)

void MemoryTracker::trackEntry(const void* address, std::weak_ptr<const void> object, String label,
                               std::function<String()> text) {
    std::vector<Tracked>& tracked = statics().s_tracked;
    for (Tracked& t : tracked) {
        // An address can be reused once its object is gone, so an expired entry never matches and
        // the newcomer gets its own entry. On a match only the label changes; the first text
        // function stays.
        if (t.address == address && !t.object.expired()) {
            t.label = std::move(label);
            return;
        }
    }
    tracked.push_back(Tracked{address, std::move(object), std::move(label), std::move(text)});
}

size_t MemoryTracker::liveCount() {
    size_t n = 0;
    for (const Tracked& t : statics().s_tracked) n += !t.object.expired();
    return n;
}

String MemoryTracker::demangledShortName(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle returns a malloc buffer, or null on failure, when the mangled name is used
    // instead; free accepts both.
    std::free(readable);
    // Drop the namespaces (outside template arguments).
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // "a::B<c::D>" sets start to 3 at the first "::"; the one inside the brackets is skipped,
        // giving "B<c::D>".
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return platform::fromUtf8(std::string_view(name).substr(start));
}

void MemoryTracker::gcAndCheck() {
    auto stage = statics().s_stage.lock();
    if (!stage) {
        reportLine(u"Please set the Stage reference in MemoryTracker.stage before calling this");
        return;
    }
    // Asking again during a count restarts it at zero without adding a second listener.
    statics().s_frameCount = 0;
    if (statics().s_listeningOn.lock() == stage) return;  // a check is already counting its frames
    stopListening();
    platform::Listener listener([](platform::Event&) { onFrame(); });
    statics().s_listenerToken = listener.token();
    stage->addEventListener(platform::EventType::ENTER_FRAME, listener);
    statics().s_listeningOn = stage;
}

void MemoryTracker::onFrame() {
    // Each frame stands for one forced collection: weak references already tell liveness.
    if (++statics().s_frameCount < 3) return;
    stopListening();
    auto& rt = platform::Runtime::instance();
    // A new check can finish its frames while the previous timer is still pending; replacing that
    // timer leaves one report.
    if (statics().s_reportTimer) rt.clearTimer(statics().s_reportTimer);
    statics().s_reportTimer = rt.setTimeout(40, [] {
        statics().s_reportTimer = 0;
        report();
    });
}

void MemoryTracker::stopListening() {
    if (auto on = statics().s_listeningOn.lock()) on->removeEventListenerByToken(platform::EventType::ENTER_FRAME, statics().s_listenerToken);
    statics().s_listeningOn.reset();
    statics().s_listenerToken = 0;
}

void MemoryTracker::report() {
    // Expired entries go first, so the list and the total below leave them out.
    std::erase_if(statics().s_tracked, [](const Tracked& t) { return t.object.expired(); });
    const String rule(49, u'-');
    reportLine(rule);
    reportLine(u"Remaining references in the MemoryTracker:");
    for (const Tracked& t : statics().s_tracked) reportLine(u"  Found reference to " + t.text() + u", label:'" + t.label + u"'");
    reportLine(u"----> TOTAL REFERENCES:" + platform::fromUtf8(std::to_string(statics().s_tracked.size())));
    reportLine(rule);
}

void MemoryTracker::reportLine(const String& line) {
    platform::Trace::trace(line);
    if (auto field = statics().s_textField.lock()) field->appendText(line + u"\n");
}

void MemoryTracker::teardown() {
    stopListening();
    if (statics().s_reportTimer)
        if (auto* rt = platform::Runtime::existing()) rt->clearTimer(statics().s_reportTimer);
}

}  // namespace pimora
