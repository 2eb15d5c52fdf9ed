/*
 * Holds what an event is and how far its dispatch has got. Type, bubbles and cancelable are set at
 * construction and have no setters; target, current target and phase are readable by all but left
 * to the befriended EventDispatcher to write. Listeners answer through the stop and prevent
 * methods, which only raise flags for others to read back.
 */
#pragma once
#include <memory>

#include "platform/core/String.hpp"

namespace platform {

class EventDispatcher;
class Event;
using EventPtr = std::shared_ptr<Event>;

// The numbers show in the text form: describe prints AtTarget as eventPhase=2.
enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// The base event. Subclasses carry their fields and override clone() (re-dispatching an
// event that already has a target dispatches a clone).
class Event {
public:
    explicit Event(String type, bool bubbles = false, bool cancelable = false)
        : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}
    virtual ~Event() = default;

    const String& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    // Valid during dispatch (and afterwards while the dispatcher lives).
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }
    EventPhase eventPhase() const { return m_phase; }
    // Null when there is no target or it is not a T. EventDispatcher is only declared here, so
    // code using this needs its full definition.
    template <class T> T* targetAs() const { return dynamic_cast<T*>(m_target); }
    template <class T> T* currentTargetAs() const { return dynamic_cast<T*>(m_currentTarget); }

    // Only raises a flag: the listener that calls it still runs to its end, and no method here
    // lowers it again.
    void stopPropagation() { m_stop = true; }
    // Sets both flags, so an event stopped immediately also reads as stopped for
    // propagationStopped().
    void stopImmediatePropagation() { m_stop = m_stopImmediate = true; }
    // Ignored unless the event is cancelable, so isDefaultPrevented() stays false for the others.
    void preventDefault() { if (m_cancelable) m_defaultPrevented = true; }
    bool isDefaultPrevented() const { return m_defaultPrevented; }
    bool propagationStopped() const { return m_stop; }
    bool immediatePropagationStopped() const { return m_stopImmediate; }

    // Passes on the three construction values only, so the copy starts with no target, phase None
    // and clear flags. A subclass that does not override this is copied as a plain Event, losing
    // its type and fields.
    virtual EventPtr clone() const { return std::make_shared<Event>(m_type, m_bubbles, m_cancelable); }
    virtual String toString() const;  // [Event type="..." bubbles=false cancelable=false eventPhase=2]

protected:
    // "[Class type=\"t\" bubbles=false cancelable=false eventPhase=0" + extra + "]", for the
    // toString of the kinds; extra is built from the field helpers (each adds " name=value").
    String describe(StringView className, StringView extra = {}) const;
    static String textField(StringView name, StringView value);
    static String numberField(StringView name, double value);
    static String boolField(StringView name, bool value);

private:
    friend class EventDispatcher;
    String m_type;
    bool m_bubbles;
    bool m_cancelable;
    // Plain pointers: an event does not keep its dispatchers alive, so one stored for later must
    // not be asked for a target that may be gone.
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    EventPhase m_phase = EventPhase::None;
    bool m_stop = false;
    bool m_stopImmediate = false;
    bool m_defaultPrevented = false;
};

// Standard type texts of the runtime.
namespace EventType {
// Constant arrays need no construction at start-up, so static initialisers elsewhere can use them;
// a String is made where an event is built, as in Stage::setStageSize.
inline constexpr char16_t ACTIVATE[] = u"activate";
inline constexpr char16_t DEACTIVATE[] = u"deactivate";
inline constexpr char16_t ADDED[] = u"added";
inline constexpr char16_t ADDED_TO_STAGE[] = u"addedToStage";
inline constexpr char16_t REMOVED[] = u"removed";
inline constexpr char16_t REMOVED_FROM_STAGE[] = u"removedFromStage";
inline constexpr char16_t ENTER_FRAME[] = u"enterFrame";
inline constexpr char16_t EXIT_FRAME[] = u"exitFrame";
inline constexpr char16_t RENDER[] = u"render";
inline constexpr char16_t COMPLETE[] = u"complete";
inline constexpr char16_t OPEN[] = u"open";
inline constexpr char16_t CLOSE[] = u"close";
inline constexpr char16_t CHANGE[] = u"change";
inline constexpr char16_t CANCEL[] = u"cancel";
inline constexpr char16_t RESIZE[] = u"resize";
inline constexpr char16_t SCROLL[] = u"scroll";
inline constexpr char16_t SELECT[] = u"select";
inline constexpr char16_t INIT[] = u"init";
inline constexpr char16_t UNLOAD[] = u"unload";
inline constexpr char16_t MOUSE_LEAVE[] = u"mouseLeave";
inline constexpr char16_t SOUND_COMPLETE[] = u"soundComplete";
inline constexpr char16_t FULLSCREEN[] = u"fullScreen";
}  // namespace EventType

}  // namespace platform
