#pragma once
// Property tweens. A tween moves numeric properties of any PropertyHost, by name, from their
// current values to the values of its option object (or from those values to the current
// ones) over a time in seconds, with a delay, an ease, callbacks, loops and oscillation. All
// running tweens share one frame pump that reads the runtime's clock once per frame; the pump
// is attached only while a tween is registered.
//
// The option object ("vars") is the caller's own object Value, which the tween reads and, for
// loops, writes back into (numLoops counts down there; "osc" stores each pass's start values
// there). Keys read: delay (s), ease (function of t, b, c, d), onStart, onUpdate, onComplete,
// onCompleteParams (list), loop ("osc" or "loop"), numLoops; every key the target has as a
// property is tweened, the control keys included.
//
// onStart and onUpdate are read from the option object when a pass begins (creation, resume
// and every loop pass); the other keys when they are used.
//
// Properties of a target whose properties come from a PropertyTable are written through the
// table entry found when the pass begins (so an overriding setter is reached, but an override
// of setProperty itself is not); any other PropertyHost is written by name.
//
// The registry holds targets weakly: a tween whose target is gone is dropped without a call.
#include <memory>
#include <unordered_map>
#include <vector>

#include "pimora/animationUtils/TweenDesc.hpp"
#include "pimora/animationUtils/ease/Ease.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/PropertyTableHost.hpp"
#include "platform/core/Value.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pimora {

class TweenFactory : public platform::PropertyTableHost, public std::enable_shared_from_this<TweenFactory> {
    struct Key {};

public:
    using Target = std::shared_ptr<platform::PropertyHost>;
    using Ptr = std::shared_ptr<TweenFactory>;

    static constexpr const char16_t* OSCILLATE = u"osc";
    static constexpr const char16_t* LOOP = u"loop";

    static const platform::ClassInfo& staticClassInfo();

    // The constructor of a tween: platform::Error "Cant tween a null object" for a null target.
    // The target is not written here; a "from" tween shows its start values from its first
    // update on.
    static Ptr create(const Target& obj, double timeInSec, platform::Value vars, bool from = false);
    static Ptr tweenTo(const Target& obj, double timeInSec, platform::Value vars);
    static Ptr tweenFrom(const Target& obj, double timeInSec, platform::Value vars);

    // Each registered tween of obj, in order: end values written when completeAnimation, then
    // destroyed. No onUpdate or onComplete. Paused tweens are not touched.
    static void removeTweensOf(const platform::PropertyHost* obj, bool completeAnimation = true);
    static void removeTweensOf(const Target& obj, bool completeAnimation = true) {
        removeTweensOf(obj.get(), completeAnimation);
    }
    static void removeAllTweens(bool completeAnimation = true);
    static bool noTweensLeftOfObj(const platform::PropertyHost* obj);
    static bool noTweensLeftOfObj(const Target& obj) { return noTweensLeftOfObj(obj.get()); }
    static bool noTweensLeft() { return statics().s_count == 0; }
    static bool pumpAttached() { return statics().s_pump != nullptr; }

    // The global time factor, kept within [0, 100]; it scales the whole time since each start.
    static double staticTimeWarp() { return statics().s_staticTimeWarp; }
    static void setStaticTimeWarp(double f);
    // The static timewarp: changes the global factor at once (warpTweenTimeSec <= 0) or by a
    // linear tween over that time, cancelling a change still running.
    static void globalTimewarp(double destTimeFactor = 0.3, double warpTweenTimeSec = 0);

    explicit TweenFactory(Key);
    ~TweenFactory() override;
    TweenFactory(const TweenFactory&) = delete;
    TweenFactory& operator=(const TweenFactory&) = delete;

    void pause();
    void resume();
    // Writes every end value; the tween goes on running.
    void completeAllMovements();
    double timeFactor() const { return m_timeFactor; }
    void setTimeFactor(double f);
    // The same as globalTimewarp, for this tween's own timeFactor.
    void timewarp(double destTimeFactor = 0.3, double warpTweenTimeSec = 0);

    bool paused() const { return m_paused; }
    bool registered() const { return m_registered; }
    bool destroyed() const { return m_destroyed; }
    std::vector<TweenDesc> tweenDescs() const;
    double startTime() const { return m_startTime; }  // seconds on the engine's clock
    double duration() const { return m_duration; }
    const platform::Value& vars() const { return m_vars; }
    Target target() const { return m_target.lock(); }

protected:
    const platform::PropertyTable& propertyTable() const override;

private:
    class Pump;
    struct Entry {
        std::weak_ptr<platform::PropertyHost> target;
        std::vector<Ptr> tweens;
    };

    // The tweened properties. What each frame reads (start, delta and the setter, looked up
    // once per pass when the target's properties come from a table; null: by name) sits in the
    // tween itself for the first few properties, so a frame touches little memory.
    struct Slot {
        double start = 0;
        double delta = 0;
        const platform::PropertyTable::Entry* setter = nullptr;
    };
    static constexpr size_t kInlineSlots = 4;

    // What every frame reads comes first, together.
    double m_startTime = 0;  // seconds
    double m_duration = 0;   // seconds
    double m_timeFactor = 1;
    EaseFunction m_nativeEase = nullptr;
    platform::PropertyHost* m_key = nullptr;  // the target while m_target lives
    platform::PropertyTableHost* m_tableHost = nullptr;
    uint32_t m_slotCount = 0;
    bool m_started = false;
    bool m_hasOnStart = false;
    bool m_registered = false;
    bool m_destroyed = false;
    bool m_linear = false;       // the default ease: the ratio is the elapsed fraction
    bool m_hasOnUpdate = false;  // m_onUpdate is a function
    // Every property goes through its table entry's number setter: no Value, no name.
    bool m_numberWrites = false;
    std::weak_ptr<platform::PropertyHost> m_target;
    Slot m_inlineSlots[kInlineSlots];
    // onStart and onUpdate as the option object held them when the pass began.
    platform::Value m_onUpdate;
    platform::Value m_onStart;

    bool m_paused = false;
    double m_pausedProgress = 0;
    double m_delayMs = 0;
    double m_timeInSec = 0;
    platform::Value m_vars;
    platform::Value m_ease;
    std::vector<Slot> m_moreSlots;
    std::vector<platform::String> m_props;
    Ptr m_factorTween;

    Slot& slot(size_t i) { return i < kInlineSlots ? m_inlineSlots[i] : m_moreSlots[i - kInlineSlots]; }
    const Slot& slot(size_t i) const { return i < kInlineSlots ? m_inlineSlots[i] : m_moreSlots[i - kInlineSlots]; }
    void addSlot(platform::String prop, double start, double delta, const platform::PropertyTable::Entry* setter);

    void setUp(const Target& obj, double timeInSec, platform::Value vars, bool from);
    void update(double timeSec);
    void endPass();
    void writeRatio(platform::PropertyHost& target, double ratio);
    void writeNumbers(platform::PropertyHost& target, double ratio);  // when m_numberWrites
    void readCallbacks();
    void writeEnds();
    void destroy();
    void cancelFactorTween();
    double ease(double elapsed) const;

    // Registry: targets in order of first registration, each with its tweens in order.
    static void registerTween(const Ptr& tween);
    static void unregisterTween(TweenFactory* tween);
    static void attachPump();
    static void detachPumpIfIdle();
    static void onFrame();
    static void cancelGlobalFactorTween();
    static void compact();
    static Entry* entryOf(const platform::PropertyHost* key);

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::vector<Entry> s_entries;
        std::unordered_map<const platform::PropertyHost*, size_t> s_index;
        size_t s_count = 0;
        std::shared_ptr<platform::EventDispatcher> s_pump;
        double s_staticTimeWarp = 1;
        Ptr s_globalFactorTween;
        bool s_inPump = false;
        std::vector<Ptr> s_released;
        std::vector<TweenFactory*> s_order;
        bool s_orderDirty = true;
        bool s_entriesEmptied = false;  // some target's list is empty: compact
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();
    // Tweens let go during a frame pass live until its end, so the pass may hold raw pointers.
    // Every registered tween in update order (target by target), rebuilt at the start of a
    // frame after the registry changed; a frame walks it without touching the registry.
    static void rebuildOrder();
};

}  // namespace pimora
