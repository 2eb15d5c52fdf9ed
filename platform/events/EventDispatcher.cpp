#include "platform/events/EventDispatcher.hpp"

#include <algorithm>

#include "platform/core/Error.hpp"
#include "platform/events/AsyncErrorEvent.hpp"
#include "platform/events/ErrorEvent.hpp"
#include "platform/events/EventLoop.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"

namespace platform {

namespace {

// static-exempt: listener tokens and registration numbers are unique for the process's life, so
// a listener kept across a state reset never matches a newer one
uint64_t g_lastToken = 0;
uint64_t g_lastRegistration = 0;  // static-exempt: as above

// Types the runtime sends to every dispatcher that listens for them; the bit is the index.
constexpr StringView kBroadcastTypes[] = {EventType::ENTER_FRAME, EventType::EXIT_FRAME, EventType::ACTIVATE,
                                          EventType::DEACTIVATE, EventType::RENDER};

int broadcastIndex(StringView type) {
    for (size_t i = 0; i < std::size(kBroadcastTypes); ++i)
        if (kBroadcastTypes[i] == type) return static_cast<int>(i);
    return -1;
}

bool isErrorType(StringView type) {
    return type == IOErrorEvent::IO_ERROR || type == SecurityErrorEvent::SECURITY_ERROR ||
           type == AsyncErrorEvent::ASYNC_ERROR || type == ErrorEvent::ERROR;
}

// A propagation path longer than this is a cycle in eventParent(), not a tree.
constexpr size_t kMaxPathDepth = 4096;

}  // namespace

// --- Listener

uint64_t Listener::nextToken() { return ++g_lastToken; }

bool Listener::sameAs(const Listener& o) const {
    if (m_token != 0 || o.m_token != 0) return m_token == o.m_token;
    if (!m_memberType || !o.m_memberType) return false;
    return m_object == o.m_object && *m_memberType == *o.m_memberType && m_member == o.m_member;
}

bool Listener::expired() const { return m_weakBound && m_weak.expired(); }

void Listener::operator()(Event& e) const {
    if (!m_fn) return;
    if (m_weakBound) {
        // Holding the object for the call lets the listener drop the last other owner safely.
        auto keep = m_weak.lock();
        if (!keep) return;
        m_fn(e);
        return;
    }
    m_fn(e);
}

// --- EventDispatcher

EventDispatcher::~EventDispatcher() {
    if (m_broadcastMask == 0) return;
    if (EventLoop* loop = EventLoop::existing()) {
        for (size_t i = 0; i < std::size(kBroadcastTypes); ++i)
            if (m_broadcastMask & (1u << i)) loop->unsubscribeBroadcast(kBroadcastTypes[i], this);
    }
    m_broadcastMask = 0;
}

EventDispatcher::TypeListeners* EventDispatcher::findType(StringView type) {
    for (auto& t : m_types)
        if (t.type == type) return &t;
    return nullptr;
}

const EventDispatcher::TypeListeners* EventDispatcher::findType(StringView type) const {
    for (const auto& t : m_types)
        if (t.type == type) return &t;
    return nullptr;
}

std::shared_ptr<EventDispatcher::EntryList> EventDispatcher::listFor(StringView type, bool capture) const {
    const TypeListeners* t = findType(type);
    return t ? t->lists[capture ? 1 : 0] : nullptr;
}

EventDispatcher::EntryList& EventDispatcher::mutableList(TypeListeners& t, bool capture) {
    auto& list = t.lists[capture ? 1 : 0];
    if (!list)
        list = std::make_shared<EntryList>();
    else if (list.use_count() > 1)  // a dispatch is walking it: leave its copy untouched
        list = std::make_shared<EntryList>(*list);
    return *list;
}

void EventDispatcher::addEventListener(StringView type, Listener listener, bool useCapture, int priority,
                                       bool /*useWeakReference*/) {
    if (!listener) throw TypeError(u"A listener is needed, not null.");
    listenerAdded(type, listener, useCapture);
    if (listener.expired()) return;
    TypeListeners* t = findType(type);
    if (!t) {
        m_types.push_back(TypeListeners{String(type), {}});
        t = &m_types.back();
    }
    if (const auto& current = t->lists[useCapture ? 1 : 0]) {
        for (const auto& entry : *current) {
            // An expired entry may share the address of a new object; it must not block it.
            if (!entry->removed && !entry->listener.expired() && entry->listener.sameAs(listener)) return;
        }
    }
    EntryList& list = mutableList(*t, useCapture);
    // Higher priority first; equal priorities keep registration order.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    list.insert(at, std::make_shared<Entry>(Entry{std::move(listener), priority, ++g_lastRegistration}));
    // Checked on every add, not only the first: a runtime reset drops subscriptions.
    listenersChanged(type);
}

void EventDispatcher::dropEntry(StringView type, bool capture, const Entry* entry) {
    TypeListeners* t = findType(type);
    if (!t || !t->lists[capture ? 1 : 0]) return;
    EntryList& list = mutableList(*t, capture);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == entry; });
    if (it == list.end()) return;
    // The entry dies after the list is consistent again: its listener's captures may run code.
    std::shared_ptr<Entry> doomed = std::move(*it);
    doomed->removed = true;
    list.erase(it);
    listenersChanged(type);
}

void EventDispatcher::removeEventListener(StringView type, const Listener& listener, bool useCapture) {
    TypeListeners* t = findType(type);
    if (!t || !t->lists[useCapture ? 1 : 0]) return;
    for (const auto& entry : *t->lists[useCapture ? 1 : 0]) {
        if (!entry->removed && entry->listener.sameAs(listener)) {
            dropEntry(type, useCapture, entry.get());
            return;
        }
    }
}

void EventDispatcher::removeEventListenerByToken(StringView type, uint64_t token, bool useCapture) {
    TypeListeners* t = findType(type);
    if (token == 0 || !t || !t->lists[useCapture ? 1 : 0]) return;
    for (const auto& entry : *t->lists[useCapture ? 1 : 0]) {
        if (!entry->removed && entry->listener.token() == token) {
            dropEntry(type, useCapture, entry.get());
            return;
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<TypeListeners> old;
    old.swap(m_types);
    for (auto& t : old) {
        for (auto& list : t.lists)
            if (list)
                for (auto& entry : *list) entry->removed = true;
        listenersChanged(t.type);
    }
}

bool EventDispatcher::hasEventListener(StringView type) const {
    const TypeListeners* t = findType(type);
    if (!t) return false;
    for (const auto& list : t->lists) {
        if (!list) continue;
        for (const auto& entry : *list)
            if (!entry->removed && !entry->listener.expired()) return true;
    }
    return false;
}

bool EventDispatcher::willTrigger(StringView type) const {
    size_t depth = 0;
    for (const EventDispatcher* d = this; d && depth < kMaxPathDepth; d = d->eventParent(), ++depth)
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::listenersChanged(StringView type) {
    const int bit = broadcastIndex(type);
    if (bit < 0) return;
    const bool subscribed = m_broadcastMask & (1u << bit);
    const bool wanted = hasEventListener(type);
    if (wanted == subscribed) return;
    if (wanted) {
        EventLoop::current().subscribeBroadcast(kBroadcastTypes[bit], this);
        m_broadcastMask |= static_cast<uint8_t>(1u << bit);
    } else {
        m_broadcastMask &= static_cast<uint8_t>(~(1u << bit));
        if (EventLoop* loop = EventLoop::existing()) loop->unsubscribeBroadcast(kBroadcastTypes[bit], this);
    }
}

size_t EventDispatcher::invoke(Event& e, bool capture, uint64_t last) {
    auto list = listFor(e.type(), capture);  // this walk's own hold on the list as it is now
    if (!list) return 0;
    size_t called = 0;
    for (const auto& entry : *list) {
        if (e.m_stopImmediate) break;
        if (entry->removed || entry->order > last) continue;
        if (entry->listener.expired()) {
            dropEntry(e.type(), capture, entry.get());
            continue;
        }
        ++called;
        entry->listener(e);
    }
    return called;
}

bool EventDispatcher::dispatchEvent(EventPtr event) {
    if (!event) throw TypeError(u"An event is needed, not null.");
    if (event->m_target) {
        event = event->clone();
        if (!event) throw TypeError(u"An event's clone() gave no event.");
    }
    Event& e = *event;

    // The path is fixed now: changes to the tree made by listeners do not alter it.
    std::vector<EventDispatcher*> parents;
    for (EventDispatcher* p = eventParent(); p && parents.size() < kMaxPathDepth; p = p->eventParent())
        parents.push_back(p);
    const auto keepSelf = weak_from_this().lock();
    std::vector<std::shared_ptr<EventDispatcher>> keepParents;
    if (!parents.empty()) {
        keepParents.reserve(parents.size());
        for (EventDispatcher* p : parents)
            if (auto held = p->weak_from_this().lock()) keepParents.push_back(std::move(held));
    }

    struct PhaseReset {
        Event& e;
        ~PhaseReset() { e.m_phase = EventPhase::None; }
    } phaseReset{e};

    e.m_target = face();
    size_t heard = 0;
    // A listener added anywhere on the path from now on waits for the next event.
    const uint64_t last = g_lastRegistration;

    e.m_phase = EventPhase::Capturing;
    for (auto it = parents.rbegin(); it != parents.rend() && !e.m_stop; ++it) {
        e.m_currentTarget = (*it)->face();
        heard += (*it)->invoke(e, true, last);
    }
    if (!e.m_stop) {
        e.m_phase = EventPhase::AtTarget;
        e.m_currentTarget = face();
        // As in the runtime, capture listeners hear only the capture phase, never the target.
        heard += invoke(e, false, last);
    }
    if (e.m_bubbles) {
        e.m_phase = EventPhase::Bubbling;
        for (auto it = parents.begin(); it != parents.end() && !e.m_stop; ++it) {
            e.m_currentTarget = (*it)->face();
            heard += (*it)->invoke(e, false, last);
        }
    }

    if (heard == 0 && isErrorType(e.type())) {
        auto errorEvent = std::dynamic_pointer_cast<ErrorEvent>(event);
        if (!errorEvent) {  // a plain event of an error type: carried as an error event from here
            errorEvent = std::make_shared<ErrorEvent>(e.type(), e.bubbles(), e.cancelable());
            errorEvent->m_target = errorEvent->m_currentTarget = e.m_target;
        }
        EventLoop::current().reportUncaught(std::move(errorEvent));
    }
    return !e.m_defaultPrevented;
}

void EventDispatcher::dispatchBroadcast(StringView type) {
    const auto keepSelf = weak_from_this().lock();
    auto event = std::make_shared<Event>(String(type));
    Event& e = *event;
    e.m_target = e.m_currentTarget = face();
    e.m_phase = EventPhase::AtTarget;
    struct PhaseReset {
        Event& e;
        ~PhaseReset() { e.m_phase = EventPhase::None; }
    } phaseReset{e};
    const uint64_t last = g_lastRegistration;
    invoke(e, false, last);
}

}  // namespace platform
