#include "platform/core/ProcessState.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

// A teardown whose destructors keep making slots never ends; past this many it is a fault.
constexpr std::size_t kMaxTeardownSlots = 100000;

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "process state: %s\n", what.c_str());
    std::abort();
}

}  // namespace

struct ProcessState::Store {
    struct Entry {
        std::type_index type;
        std::unique_ptr<Slot> slot;
    };
    std::vector<Entry> slots;  // creation order
    std::vector<std::type_index> constructing;
    std::vector<std::pair<const void*, std::function<void()>>> fields;
    bool tearingDown = false;
    bool ending = false;
    std::size_t madeDuringTeardown = 0;

    // A program that never called end(): its slots still go, newest first.
    ~Store() {
        ending = true;
        while (!slots.empty()) {
            auto last = std::move(slots.back());
            slots.pop_back();
            last.slot.reset();
        }
    }
};

// The one function-local static of the process state: made before the first ProcessFields
// registers (during static initialisation), so it outlives every one of them.
ProcessState::Store& ProcessState::store() {
    static Store s;
    return s;
}

ProcessState::Guard::Guard(std::type_index t) : type(t) {
    auto& c = store().constructing;
    if (std::find(c.begin(), c.end(), t) != c.end())
        fault(std::string("a slot asks for itself while it is being made: ") + t.name());
    c.push_back(t);
}

ProcessState::Guard::~Guard() {
    auto& c = store().constructing;
    auto it = std::find(c.begin(), c.end(), type);
    if (it != c.end()) c.erase(it);
}

void ProcessState::fileSlot(std::type_index type, std::unique_ptr<Slot> slot) {
    Store& s = store();
    if (s.tearingDown) ++s.madeDuringTeardown;
    s.slots.push_back({type, std::move(slot)});
}

void ProcessState::dropSlot(std::type_index type) {
    Store& s = store();
    auto it = std::find_if(s.slots.begin(), s.slots.end(), [&](const Store::Entry& e) { return e.type == type; });
    if (it == s.slots.end()) return;
    // Out of the list before it dies, so its destructor sees a consistent owner.
    std::unique_ptr<Slot> dying = std::move(it->slot);
    s.slots.erase(it);
    dying.reset();
}

void ProcessState::replaceSlot(std::type_index type, std::unique_ptr<Slot> slot) {
    Store& s = store();
    auto same = [&](const Store::Entry& e) { return e.type == type; };
    auto it = std::find_if(s.slots.begin(), s.slots.end(), same);
    if (it == s.slots.end()) {
        fileSlot(type, std::move(slot));
        return;
    }
    // The old object dies with its entry still in place (holding nothing), so the new one
    // takes that place; a slot of the same type made meanwhile by its destructor goes too.
    std::unique_ptr<Slot> dying = std::move(it->slot);
    dying.reset();
    for (;;) {
        auto extra = std::find_if(s.slots.begin(), s.slots.end(), [&](const Store::Entry& e) { return same(e) && e.slot; });
        if (extra == s.slots.end()) break;
        std::unique_ptr<Slot> made = std::move(extra->slot);
        s.slots.erase(extra);
        made.reset();
    }
    it = std::find_if(s.slots.begin(), s.slots.end(), same);
    if (it == s.slots.end()) fileSlot(type, std::move(slot));
    else it->slot = std::move(slot);
}

void ProcessState::reset() {
    Store& s = store();
    if (s.tearingDown) return;  // a destructor asking for a reset: the running one covers it
    s.tearingDown = true;
    s.madeDuringTeardown = 0;
    std::size_t destroyed = 0;
    while (!s.slots.empty()) {
        if (++destroyed > kMaxTeardownSlots) fault("teardown keeps making new slots");
        std::unique_ptr<Slot> dying = std::move(s.slots.back().slot);
        s.slots.pop_back();
        dying.reset();
    }
    // Copies: a reset function may not register or unregister, but a copy keeps that harmless.
    auto fields = s.fields;
    for (auto& [key, resetInPlace] : fields) resetInPlace();
    s.tearingDown = false;
}

void ProcessState::end() {
    Store& s = store();
    const bool was = s.ending;
    s.ending = true;
    reset();
    s.ending = was;
}

bool ProcessState::tearingDown() { return store().tearingDown; }

bool ProcessState::ending() { return store().ending; }

std::size_t ProcessState::slotCount() { return store().slots.size(); }

std::size_t ProcessState::madeDuringTeardown() { return store().madeDuringTeardown; }

void ProcessState::registerFields(const void* key, std::function<void()> resetInPlace) {
    store().fields.emplace_back(key, std::move(resetInPlace));
}

void ProcessState::unregisterFields(const void* key) {
    auto& f = store().fields;
    f.erase(std::remove_if(f.begin(), f.end(), [&](const auto& e) { return e.first == key; }), f.end());
}

}  // namespace platform
