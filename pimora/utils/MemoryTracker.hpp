#pragma once
// A debugging aid: remembers objects with a label, without keeping them alive, and reports
// the ones still alive after a collection. In C++ memory goes when the last owner lets go, so
// the "collection" is the liveness of weak references: the report lists what is still owned.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/HasClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace platform {
class TextField;
}

namespace pimora {

class MemoryTracker {
public:
    MemoryTracker() = delete;

    static const platform::ClassInfo& staticClassInfo();

    // The stage whose frames drive the check (held weakly).
    static void setStage(const std::shared_ptr<platform::EventDispatcher>& stage) { statics().s_stage = stage; }
    // Receives a copy of every report line, followed by "\n".
    static void setDebugTextField(const std::shared_ptr<platform::TextField>& field) { statics().s_textField = field; }

    // Remembers the object under the label (again: the label is replaced), held weakly.
    template <class T>
    static void track(const std::shared_ptr<T>& obj, platform::StringView label) {
        if (!obj) return;
        std::weak_ptr<T> weak = obj;
        trackEntry(obj.get(), std::weak_ptr<const void>(obj), platform::String(label), [weak]() -> platform::String {
            auto o = weak.lock();
            return o ? textForm(*o) : platform::String(u"null");
        });
    }

    // Three frames, then 40 ms, then the report of the objects still alive.
    static void gcAndCheck();

    // Tracked objects still alive.
    static size_t liveCount();

    // "[object ClassName]": the class info's short name when the object has one, else the
    // C++ class name without its namespaces.
    template <class T>
    static platform::String textForm(const T& obj) {
        if constexpr (std::is_base_of_v<platform::HasClassInfo, T>) {
            return u"[object " + obj.className() + u"]";
        } else if constexpr (std::is_polymorphic_v<T>) {
            return u"[object " + demangledShortName(typeid(obj).name()) + u"]";
        } else {
            return u"[object " + demangledShortName(typeid(T).name()) + u"]";
        }
    }

private:
    struct Tracked {
        const void* address;
        std::weak_ptr<const void> object;
        platform::String label;
        std::function<platform::String()> text;
    };
    static void trackEntry(const void* address, std::weak_ptr<const void> object, platform::String label,
                           std::function<platform::String()> text);
    static platform::String demangledShortName(const char* mangled);
    static void onFrame();
    static void stopListening();
    static void report();
    static void reportLine(const platform::String& line);

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::vector<Tracked> s_tracked;
        std::weak_ptr<platform::EventDispatcher> s_stage;
        std::weak_ptr<platform::TextField> s_textField;
        std::weak_ptr<platform::EventDispatcher> s_listeningOn;
        uint64_t s_listenerToken = 0;
        int s_frameCount = 0;
        uint64_t s_reportTimer = 0;
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();
};

}  // namespace pimora
