#pragma once
// Listener registry and dispatch. Listeners have an identity: bind(obj, &Class::member) made
// twice compares equal, so adding it twice registers it once and a fresh bind removes it. A
// lambda listener gets a token to remove it by (copies of one Listener share it). A bound
// listener never owns its object: when the object is held by shared_ptr the listener keeps a
// weak_ptr and drops itself once the object is gone (so an element listening to its own child
// is no ownership cycle), and holds the object for the length of each call; an object that is
// not shared-owned must remove its listeners before it dies. The dispatcher owns a lambda and
// what it captures, so useWeakReference changes nothing: bound listeners are always weak on
// their object, and a lambda held weakly would have no other owner.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/events/Event.hpp"

namespace platform {

class Listener {
public:
    using Fn = std::function<void(Event&)>;

    Listener() = default;
    // A lambda or other callable: identity is a fresh token.
    template <class F,
              class = std::enable_if_t<std::is_invocable_v<F&, Event&> &&
                                       !std::is_same_v<std::decay_t<F>, Listener>>>
    Listener(F&& f) : m_fn(std::forward<F>(f)), m_token(nextToken()) {}

    uint64_t token() const { return m_token; }
    bool sameAs(const Listener& o) const;
    bool expired() const;  // the bound object is gone
    void operator()(Event& e) const;
    explicit operator bool() const { return static_cast<bool>(m_fn); }

    template <class T, class E>
    friend Listener bind(T* self, void (T::*member)(E&));

private:
    Fn m_fn;
    uint64_t m_token = 0;  // non-zero for lambdas
    const void* m_object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> m_member{};
    const std::type_info* m_memberType = nullptr;
    std::weak_ptr<const void> m_weak;
    bool m_weakBound = false;
    static uint64_t nextToken();
};

namespace detail {
template <class T>
std::weak_ptr<const void> weakOf(T* self) {
    if constexpr (requires { self->weak_from_this(); }) {
        auto w = self->weak_from_this();
        return std::weak_ptr<const void>(w.lock());
    } else {
        return {};
    }
}
}  // namespace detail

// bind(this, &Class::onClick): E may be Event or a subclass (checked with dynamic_cast; an
// event of another class is not delivered to it).
template <class T, class E>
Listener bind(T* self, void (T::*member)(E&)) {
    static_assert(sizeof(member) <= 2 * sizeof(void*));
    Listener l;
    l.m_object = self;
    std::memcpy(l.m_member.data(), &member, sizeof(member));
    l.m_memberType = &typeid(member);
    auto weak = detail::weakOf(self);
    if (!weak.expired()) {
        l.m_weak = weak;
        l.m_weakBound = true;
    }
    l.m_fn = [self, member](Event& e) {
        if constexpr (std::is_same_v<E, Event>) {
            (self->*member)(e);
        } else if (auto* typed = dynamic_cast<E*>(&e)) {
            (self->*member)(*typed);
        }
    };
    return l;
}

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() = default;
    // A dispatcher that works for another object: events it dispatches carry that target.
    explicit EventDispatcher(EventDispatcher* target) : m_targetOverride(target) {}
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // Calls listenerAdded first, whatever static type it is called through.
    void addEventListener(StringView type, Listener listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(StringView type, const Listener& listener, bool useCapture = false);
    void removeEventListenerByToken(StringView type, uint64_t token, bool useCapture = false);
    void removeAllEventListeners();
    bool hasEventListener(StringView type) const;
    // This object or an object on its propagation path listens for the type.
    bool willTrigger(StringView type) const;
    // Synchronous, over the path fixed now (this object, then eventParent() up to the root):
    // capture listeners of the ancestors from the root down, then this object's non-capture
    // listeners (capture listeners hear only the capture phase, as in the runtime), then, when
    // the event bubbles, non-capture listeners of the ancestors back up. Listeners run by priority (higher first), then registration order; one
    // removed meanwhile is skipped, one added meanwhile (anywhere) waits for the next event.
    // An event that already has a target is cloned first. An error thrown by a listener leaves
    // this call (later listeners are not called). An error event ("ioError", "securityError",
    // "asyncError", "error") that no listener hears becomes an uncaught-error event of the
    // runtime. Returns !isDefaultPrevented(). The path's shared-owned objects are held meanwhile.
    // The broadcast types ("enterFrame", "exitFrame", "activate", "deactivate", "render")
    // subscribe this object to the runtime while it has listeners for them.
    bool dispatchEvent(EventPtr event);
    template <class E, class... A>
    bool dispatch(A&&... args) { return dispatchEvent(std::make_shared<E>(std::forward<A>(args)...)); }

    // Propagation hook for the display tree: the parent in the capture/bubble path.
    virtual EventDispatcher* eventParent() const { return nullptr; }

    template <class T> std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

protected:
    // Hears every listener given to addEventListener (a null one is refused before), so a
    // subclass can keep its own record of them (an element removes them all when destroyed).
    virtual void listenerAdded(StringView type, const Listener& listener, bool useCapture) {
        (void)type, (void)listener, (void)useCapture;
    }

private:
    friend class Runtime;
    struct Entry {
        Listener listener;
        int priority;
        uint64_t order;  // process-wide registration sequence
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;
    // The capture [1] and non-capture [0] lists of one type. A dispatch holds the list it
    // walks; a change made meanwhile copies it first, so the walk sees the list as it was.
    struct TypeListeners {
        String type;
        std::shared_ptr<EntryList> lists[2];
    };
    std::vector<TypeListeners> m_types;  // few types per dispatcher: a linear search wins
    EventDispatcher* m_targetOverride = nullptr;
    uint8_t m_broadcastMask = 0;  // broadcast types this dispatcher is subscribed to

    EventDispatcher* face() { return m_targetOverride ? m_targetOverride : this; }
    TypeListeners* findType(StringView type);
    const TypeListeners* findType(StringView type) const;
    std::shared_ptr<EntryList> listFor(StringView type, bool capture) const;
    EntryList& mutableList(TypeListeners& t, bool capture);
    void dropEntry(StringView type, bool capture, const Entry* entry);
    // Listeners of this object called for the event in its current phase, leaving out those
    // registered after the dispatch began (sequence > last); returns how many ran.
    size_t invoke(Event& e, bool capture, uint64_t last);
    // Keeps the runtime subscription of a broadcast type in step with the listeners.
    void listenersChanged(StringView type);
    // A broadcast event reaches only its target: no capture or bubble over eventParent().
    void dispatchBroadcast(StringView type);
};

}  // namespace platform
