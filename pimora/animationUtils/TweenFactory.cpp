/*
 * Animates numeric properties of target objects over time. A tween is set up from a bag of
 * variables holding both end values and options, then enters a shared registry that groups tweens
 * by target address and owns them. While tweens are registered, one frame listener updates them;
 * each update turns elapsed time into a ratio, writes start + ratio * delta and, at the end,
 * completes the tween or sets up another pass. Targets are held weakly. Callbacks may change the
 * registry in mid-frame, so part of the clean-up waits until the frame pass ends.
 */
#include "pimora/animationUtils/TweenFactory.hpp"

#include <algorithm>
#include <cmath>

#include "pimora/animationUtils/ease/Linear.hpp"
#include "platform/core/Error.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

using platform::PropertyHost;
using platform::String;
using platform::Value;

namespace {

// The private object through which a tween changes the global time factor.
class StaticWarpHost : public platform::PropertyTableHost {
public:
    double staticTimeWarp() const { return TweenFactory::staticTimeWarp(); }
    void setStaticTimeWarp(double f) { TweenFactory::setStaticTimeWarp(f); }

protected:
    const platform::PropertyTable& propertyTable() const override {
        static const platform::PropertyTable table = platform::PropertyTable().add(
            u"staticTimeWarp", &StaticWarpHost::staticTimeWarp, &StaticWarpHost::setStaticTimeWarp);
        return table;
    }
};

// Tweens hold their targets weakly, so this static pointer is what keeps the host alive while
// globalTimewarp runs.
const std::shared_ptr<StaticWarpHost>& warpHost() {
    static const std::shared_ptr<StaticWarpHost> host = std::make_shared<StaticWarpHost>();
    return host;
}

// Keeps a factor within 0 to 100: -1 gives 0 and 250 gives 100. At 0 the scaled time stays 0, so a
// tween stands still and does not end.
double clampFactor(double f) {
    if (f < 0) return 0;
    if (f > 100) return 100;
    return f;
}

// A frame dispatcher must not die inside its own dispatch: let it go on the next turn.
void retire(std::shared_ptr<platform::EventDispatcher> pump) {
    pump->removeAllEventListeners();
    // The posted task does nothing; its capture holds the dispatcher until the task is dropped.
    if (auto* rt = platform::Runtime::existing()) rt->post([pump = std::move(pump)] {});
}

}  // namespace

const platform::ClassInfo& TweenFactory::staticClassInfo() {
    static const platform::ClassInfo info(u"animationUtils::TweenFactory");
    return info;
}

const platform::PropertyTable& TweenFactory::propertyTable() const {
    static const platform::PropertyTable table =
        platform::PropertyTable().add(u"timeFactor", &TweenFactory::timeFactor, &TweenFactory::setTimeFactor);
    return table;
}

TweenFactory::TweenFactory(Key) {}

TweenFactory::~TweenFactory() = default;

// The tween is set up after it is made because setUp calls shared_from_this, which does not work
// inside a constructor. The registry keeps its own pointer, so the caller may drop the returned
// one without stopping the tween.
TweenFactory::Ptr TweenFactory::create(const Target& obj, double timeInSec, Value vars, bool from) {
    if (!obj) throw platform::Error(u"Cant tween a null object");
    Ptr tween = std::make_shared<TweenFactory>(Key{});
    tween->setUp(obj, timeInSec, std::move(vars), from);
    return tween;
}

TweenFactory::Ptr TweenFactory::tweenTo(const Target& obj, double timeInSec, Value vars) {
    return create(obj, timeInSec, std::move(vars), false);
}

TweenFactory::Ptr TweenFactory::tweenFrom(const Target& obj, double timeInSec, Value vars) {
    return create(obj, timeInSec, std::move(vars), true);
}

// Starts a pass from the target's present values, for create and again for each further pass from
// endPass. Clearing m_started lets onStart run once in every pass.
void TweenFactory::setUp(const Target& obj, double timeInSec, Value vars, bool from) {
    if (!obj) throw platform::Error(u"Cant tween a null object");
    m_started = false;
    m_paused = false;
    m_target = obj;
    m_key = obj.get();
    m_vars = vars.isObject() ? std::move(vars) : Value::object();
    m_timeInSec = timeInSec;

    const double delay = m_vars.get(u"delay").toNumber();
    // A delay of NaN counts as none. At timer 2000 a delay of 0.5 gives 500 ms and a start time of
    // 2.5 s.
    m_delayMs = (delay != 0 && !std::isnan(delay)) ? delay * 1000 : 0;
    m_startTime = (platform::getTimer() + m_delayMs) * 0.001;
    // A duration of zero or NaN becomes one millisecond, since the ratio is found by dividing by
    // it.
    m_duration = (timeInSec == 0 || std::isnan(timeInSec)) ? 0.001 : timeInSec;

    registerTween(shared_from_this());

    m_props.clear();
    m_moreSlots.clear();
    m_slotCount = 0;
    m_tableHost = dynamic_cast<platform::PropertyTableHost*>(obj.get());
    for (const String& key : m_vars.keys()) {
        // Options such as ease and delay share the bag with the properties; only names the target
        // has become slots.
        if (!obj->hasProperty(key)) continue;
        const double current = obj->getNumber(key);
        const double given = m_vars.get(key).toNumber();
        const platform::PropertyTable::Entry* entry = m_tableHost ? m_tableHost->findProperty(key) : nullptr;
        if (entry && !entry->set) entry = nullptr;
        // With the property at 10 and 4 given, a from tween starts at 4 with delta 6 and ends at
        // 10; otherwise it starts at 10 with delta -6 and ends at 4.
        if (from) addSlot(key, given, current - given, entry);
        else addSlot(key, current, given - current, entry);
    }
    // The fast path needs a number setter in every slot, because writeNumbers calls it without a
    // test.
    m_numberWrites = m_tableHost != nullptr;
    for (size_t i = 0; i < m_slotCount; ++i) m_numberWrites = m_numberWrites && slot(i).setter && slot(i).setter->setNumber;
    readCallbacks();

    Value ease = m_vars.get(u"ease");
    if (ease.isFunction()) {
        m_ease = ease;
        m_nativeEase = Ease::nativeOf(ease);
    } else {
        m_ease = Value();
        m_nativeEase = &Linear::easeNone;
    }
    m_linear = m_nativeEase == &Linear::easeNone;
    attachPump();
}

// Eases from 0 with a change of 1, so the result is the ratio for all slots: linear, 1 s into 4 s
// gives 0.25.
double TweenFactory::ease(double elapsed) const {
    if (m_linear) return elapsed / m_duration;  // c*t/d + b with c 1 and b 0
    if (m_nativeEase) return m_nativeEase(elapsed, 0, 1, m_duration);
    return m_ease.call({Value(elapsed), Value(0), Value(1), Value(m_duration)}).toNumber();
}

// Keeps the callbacks at hand so that update need not look them up by name on each frame. onStart
// counts when its key is present, onUpdate only when it is a function.
void TweenFactory::readCallbacks() {
    m_hasOnStart = m_vars.has(u"onStart");
    m_onStart = m_hasOnStart ? m_vars.get(u"onStart") : Value();
    Value onUpdate = m_vars.get(u"onUpdate");
    m_hasOnUpdate = onUpdate.isFunction();
    m_onUpdate = m_hasOnUpdate ? onUpdate : Value();
}

// Names and slots run in parallel: m_props[i] belongs to slot(i). Slots from kInlineSlots on lie
// in m_moreSlots at i - kInlineSlots.
void TweenFactory::addSlot(String prop, double start, double delta, const platform::PropertyTable::Entry* setter) {
    const size_t i = m_props.size();
    m_props.push_back(std::move(prop));
    if (i >= kInlineSlots) m_moreSlots.emplace_back();
    slot(i) = Slot{start, delta, setter};
    m_slotCount = static_cast<uint32_t>(m_props.size());
}

std::vector<TweenDesc> TweenFactory::tweenDescs() const {
    std::vector<TweenDesc> descs;
    for (size_t i = 0; i < m_props.size(); ++i) descs.push_back(TweenDesc{m_props[i], slot(i).start, slot(i).delta});
    return descs;
}

// The frame's usual case, in a loop of its own: last property first, as writeRatio.
inline void TweenFactory::writeNumbers(PropertyHost& target, double ratio) {
    // The overflow slots hold the later properties, so they go first to keep the last-to-first
    // order.
    if (m_slotCount > kInlineSlots) {
        for (size_t i = m_slotCount - kInlineSlots; i-- > 0;) {
            const Slot& s = m_moreSlots[i];
            s.setter->setNumber(target, s.start + ratio * s.delta);
        }
    }
    for (const Slot* s = m_inlineSlots + std::min<size_t>(m_slotCount, kInlineSlots); s-- != m_inlineSlots;)
        s->setter->setNumber(target, s->start + ratio * s->delta);
}

void TweenFactory::writeRatio(PropertyHost& target, double ratio) {
    if (m_numberWrites && &target == m_tableHost) {
        writeNumbers(target, ratio);
        return;
    }
    const bool direct = &target == m_tableHost;
    for (size_t i = m_slotCount; i-- > 0;) {
        const Slot& s = slot(i);
        const double v = s.start + ratio * s.delta;
        // The setter found at the start of the pass (its number path when it has one, so no
        // Value is made), else the lookup by name (and its error).
        if (direct && s.setter) {
            if (s.setter->setNumber) s.setter->setNumber(target, v);
            else s.setter->set(target, Value(v));
        } else {
            target.setProperty(m_props[i], Value(v));
        }
    }
}

void TweenFactory::writeEnds() {
    if (auto target = m_target.lock()) writeRatio(*target, 1);
}

void TweenFactory::update(double timeSec) {
    if (timeSec < m_startTime) return;  // the delay is still running
    // A liveness test rather than a lock: this runs for every tween on every frame, and the
    // target is only written to below (its owners are not called in between).
    if (m_target.expired()) {
        // Unregistering may drop the registry's hold on this tween; destroy can still run because
        // s_released keeps it until the frame pass ends.
        unregisterTween(this);
        destroy();
        return;
    }
    if (!m_started && m_hasOnStart) {
        m_started = true;
        Value onStart = m_onStart;  // held: the call may destroy the tween
        try {
            onStart.call();
        } catch (...) {
            // onStart errors are dropped by design; the tween goes on.
        }
        // The callback may have destroyed or paused the tween, or let the target go, after which
        // m_key must not be used.
        if (m_destroyed || !m_registered || m_target.expired()) return;
    }

    // Both factors scale the whole time since the start: 1 s after it, factors 2 and 1 give 2 s.
    double elapsed = statics().s_staticTimeWarp * m_timeFactor * (timeSec - m_startTime);
    double ratio;
    // Times are whole milliseconds written in seconds, which binary cannot hold exactly: a
    // difference within a nanosecond of the duration is the end (0.124458 - 0.123457 is a
    // little less than 0.001).
    constexpr double kEndTolerance = 1e-9;
    if (elapsed >= m_duration - kEndTolerance) {
        elapsed = m_duration;
        ratio = 1;
    } else {
        ratio = m_linear ? elapsed / m_duration : ease(elapsed);
    }
    if (m_numberWrites) writeNumbers(*m_key, ratio);  // m_key is the table host then
    else writeRatio(*m_key, ratio);

    if (m_hasOnUpdate) {
        Value onUpdate = m_onUpdate;
        onUpdate.call();
        if (m_destroyed) return;
    }
    // The exact comparison works because the end branch above assigned m_duration to elapsed.
    if (elapsed == m_duration) endPass();
}

// The local copies come first because unregistering can drop the last owner, and onComplete can
// destroy the tween, which empties m_target and m_vars. The tween leaves the registry before
// onComplete, so noTweensLeftOfObj no longer counts it there.
void TweenFactory::endPass() {
    Ptr self = shared_from_this();
    Target target = m_target.lock();
    Value vars = m_vars;
    unregisterTween(this);
    detachPumpIfIdle();

    const bool hasLoops = vars.has(u"numLoops");
    const double loops = hasLoops ? vars.get(u"numLoops").toNumber() : 0;
    Value onComplete = vars.get(u"onComplete");
    // With numLoops the callback waits for the last pass: at 2 the first pass skips it and leaves
    // 1, and the second calls it. With a loop but no numLoops it runs after each pass.
    if (onComplete.toBoolean() && (!hasLoops || loops == 0 || loops - 1 <= 0)) {
        Value params = vars.get(u"onCompleteParams");
        std::vector<Value> args;
        if (params.isArray()) args = params.asArray();
        onComplete.call(args);
    }

    Value loop = vars.get(u"loop");
    if (loop.isUndefined()) {
        destroy();
        return;
    }
    if (vars.has(u"numLoops")) {
        const double left = vars.get(u"numLoops").toNumber() - 1;
        vars.set(u"numLoops", Value(left));
        if (left <= 0) return;
    }
    if (m_destroyed || m_registered || !target) return;  // a callback already decided
    const bool oscillate = loop.isString() && loop.asString() == OSCILLATE;
    const bool restart = loop.isString() && loop.asString() == LOOP;
    if (oscillate) {
        // This pass's start values become the next end values: a pass from 10 to 4 is followed by
        // one from 4 to 10.
        for (size_t i = 0; i < m_props.size(); ++i) vars.set(m_props[i], Value(slot(i).start));
    } else if (restart) {
        // Puts the properties back at their start values, which setUp then reads as the present
        // ones.
        writeRatio(*target, 0);
    } else {
        return;
    }
    setUp(target, m_timeInSec, vars, false);
}

// Releases what the tween holds; a second call does nothing. It does not take the tween out of the
// registry, so the callers here do that first.
void TweenFactory::destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    cancelFactorTween();
    m_target.reset();
    m_vars = Value();
    m_ease = Value();
    m_onStart = Value();
    m_onUpdate = Value();
    m_hasOnStart = false;
    m_hasOnUpdate = false;
}

void TweenFactory::pause() {
    if (m_paused || m_destroyed) return;
    // Progress is a share of the duration: started at 2 s with a duration of 4 s and paused at 3
    // s, it is 0.25. During the delay it is negative, so resume keeps the remaining wait.
    const double elapsedMs = std::round(platform::getTimer() - m_startTime * 1000);
    m_pausedProgress = elapsedMs / (m_duration * 1000);
    m_paused = true;
    // The registry lets go of the tween here, so a caller that means to resume it must hold its
    // own pointer.
    unregisterTween(this);
    detachPumpIfIdle();
}

void TweenFactory::resume() {
    if (!m_paused || m_destroyed) return;
    m_paused = false;
    // A progress of 0.25 over 4 s, resumed at 10 s, gives a start time of 9 s. m_started is left
    // alone, so an onStart that already ran is not repeated.
    m_startTime = platform::getTimer() * 0.001 - m_pausedProgress * m_duration;
    readCallbacks();
    registerTween(shared_from_this());
    attachPump();
}

void TweenFactory::completeAllMovements() { writeEnds(); }

void TweenFactory::setTimeFactor(double f) { m_timeFactor = clampFactor(f); }

void TweenFactory::cancelFactorTween() {
    if (!m_factorTween) return;
    // Moved out first so that a nested call finds no factor tween. pause takes it out of the
    // registry, which destroy does not.
    Ptr factor = std::move(m_factorTween);
    m_factorTween.reset();
    factor->pause();
    factor->destroy();
}

void TweenFactory::timewarp(double destTimeFactor, double warpTweenTimeSec) {
    cancelFactorTween();
    if (m_destroyed) return;
    if (warpTweenTimeSec <= 0) {
        setTimeFactor(destTimeFactor);
        return;
    }
    // This tween owns its factor tween, whose callback would own this tween in turn; the weak
    // pointer avoids that cycle.
    std::weak_ptr<TweenFactory> weakSelf = weak_from_this();
    Value vars = Value::object({{u"timeFactor", Value(destTimeFactor)},
                                {u"onComplete", Value::function([weakSelf](const std::vector<Value>&) {
                                     if (auto self = weakSelf.lock()) self->cancelFactorTween();
                                     return Value();
                                 })}});
    m_factorTween = tweenTo(shared_from_this(), warpTweenTimeSec, vars);
}

void TweenFactory::setStaticTimeWarp(double f) { statics().s_staticTimeWarp = clampFactor(f); }

void TweenFactory::cancelGlobalFactorTween() {
    if (!statics().s_globalFactorTween) return;
    Ptr factor = std::move(statics().s_globalFactorTween);
    statics().s_globalFactorTween.reset();
    factor->pause();
    factor->destroy();
}

// Works as timewarp does, but with warpHost as the target, so the factor shared by all tweens
// moves.
void TweenFactory::globalTimewarp(double destTimeFactor, double warpTweenTimeSec) {
    cancelGlobalFactorTween();
    if (warpTweenTimeSec <= 0) {
        setStaticTimeWarp(destTimeFactor);
        return;
    }
    Value vars = Value::object({{u"staticTimeWarp", Value(destTimeFactor)},
                                {u"onComplete", Value::function([](const std::vector<Value>&) {
                                     cancelGlobalFactorTween();
                                     return Value();
                                 })}});
    statics().s_globalFactorTween = tweenTo(warpHost(), warpTweenTimeSec, vars);
}

// --- registry

TweenFactory::Entry* TweenFactory::entryOf(const PropertyHost* key) {
    auto it = statics().s_index.find(key);
    return it == statics().s_index.end() ? nullptr : &statics().s_entries[it->second];
}

// A tween already registered is left alone, so it is neither listed nor counted twice. One added
// during a frame pass gets its first update in the next frame.
void TweenFactory::registerTween(const Ptr& tween) {
    if (tween->m_registered) return;
    Target target = tween->m_target.lock();
    Entry* entry = entryOf(tween->m_key);
    if (entry && entry->target.lock() != target) {
        // A dead target's address taken by a new object: the old tweens went with it.
        for (const Ptr& stale : entry->tweens) {
            stale->m_registered = false;
            --statics().s_count;
            stale->destroy();
        }
        entry->tweens.clear();
        statics().s_entriesEmptied = true;
        entry->target = target;
        statics().s_orderDirty = true;
    }
    if (!entry) {
        statics().s_index.emplace(tween->m_key, statics().s_entries.size());
        statics().s_entries.push_back(Entry{target, {}});
        entry = &statics().s_entries.back();
    }
    entry->tweens.push_back(tween);
    tween->m_registered = true;
    ++statics().s_count;
    statics().s_orderDirty = true;
}

void TweenFactory::unregisterTween(TweenFactory* tween) {
    if (!tween->m_registered) return;
    tween->m_registered = false;
    --statics().s_count;
    statics().s_orderDirty = true;
    Entry* entry = entryOf(tween->m_key);
    if (!entry) return;
    auto& list = entry->tweens;
    auto it = std::find_if(list.begin(), list.end(), [tween](const Ptr& p) { return p.get() == tween; });
    // Erasing may drop the last owner: inside a frame pass it lives until the pass ends,
    // elsewhere until this call is done.
    Ptr keep;
    if (it != list.end()) {
        keep = std::move(*it);
        list.erase(it);
        if (statics().s_inPump) statics().s_released.push_back(keep);
    }
    if (list.empty()) {
        statics().s_entriesEmptied = true;
        // Within a pass the empty entry stays, so a looping tween that registers again finds its
        // place.
        if (!statics().s_inPump) compact();
    }
}

void TweenFactory::compact() {
    if (!statics().s_entriesEmptied) return;
    statics().s_entriesEmptied = false;
    auto dead = std::remove_if(statics().s_entries.begin(), statics().s_entries.end(), [](const Entry& e) { return e.tweens.empty(); });
    if (dead == statics().s_entries.end()) return;
    statics().s_entries.erase(dead, statics().s_entries.end());
    // Erasing shifts the later entries, so the index is built anew: with the second of three gone,
    // the third moves from position 2 to 1.
    statics().s_index.clear();
    for (size_t i = 0; i < statics().s_entries.size(); ++i) {
        // Entries of dead targets keep their key until compaction; the key is the tweens' own.
        if (!statics().s_entries[i].tweens.empty()) statics().s_index.emplace(statics().s_entries[i].tweens.front()->m_key, i);
    }
}

void TweenFactory::attachPump() {
    if (statics().s_pump || statics().s_count == 0) return;
    statics().s_pump = std::make_shared<platform::EventDispatcher>();
    statics().s_pump->addEventListener(platform::EventType::ENTER_FRAME, [](platform::Event&) { onFrame(); });
}

void TweenFactory::detachPumpIfIdle() {
    // Inside a frame pass the pass itself detaches at its end, after any loop re-registered.
    if (statics().s_inPump || statics().s_count != 0 || !statics().s_pump) return;
    retire(std::move(statics().s_pump));
    statics().s_pump.reset();
}

// Tweens of one target run in the order they were registered, so when two write the same property
// the later one prevails.
void TweenFactory::rebuildOrder() {
    statics().s_order.clear();
    statics().s_order.reserve(statics().s_count);
    for (const Entry& entry : statics().s_entries)
        for (const Ptr& t : entry.tweens) statics().s_order.push_back(t.get());
    statics().s_orderDirty = false;
}

void TweenFactory::onFrame() {
    const double now = platform::getTimer() * 0.001;
    if (statics().s_orderDirty) rebuildOrder();
    struct PumpScope {
        PumpScope() { statics().s_inPump = true; }
        PumpScope(const PumpScope&) = delete;
        // Runs on errors too. s_inPump must be cleared before detachPumpIfIdle, which does nothing
        // while it is set.
        ~PumpScope() {
            statics().s_inPump = false;
            compact();
            detachPumpIfIdle();
            statics().s_released.clear();
        }
    } scope;
    // The order as the frame began: callbacks add and remove tweens meanwhile (that only marks
    // the order for the next frame). One taken out is skipped, and lives in statics().s_released until
    // the frame ends; one whose target is gone drops itself.
    const size_t n = statics().s_order.size();
    for (size_t i = 0; i < n; ++i) {
        // Tweens and their targets lie all over the heap: ask for the next ones early.
        if (i + 4 < n) __builtin_prefetch(statics().s_order[i + 4]);
        if (i + 2 < n && statics().s_order[i + 2]->m_registered) __builtin_prefetch(statics().s_order[i + 2]->m_key);
        TweenFactory* tween = statics().s_order[i];
        if (tween->m_registered) tween->update(now);
    }
}

void TweenFactory::removeTweensOf(const PropertyHost* obj, bool completeAnimation) {
    if (!obj) return;
    Entry* entry = entryOf(obj);
    if (!entry) return;
    // A copy, because unregisterTween erases from the entry's own list. The m_registered test
    // skips tweens removed meanwhile. onComplete is not called, even when the end values are
    // written.
    std::vector<Ptr> tweens = entry->tweens;
    for (const Ptr& t : tweens) {
        if (!t->m_registered) continue;
        if (completeAnimation) t->writeEnds();
        unregisterTween(t.get());
        t->destroy();
    }
    detachPumpIfIdle();
}

void TweenFactory::removeAllTweens(bool completeAnimation) {
    std::vector<Ptr> all;
    for (const Entry& entry : statics().s_entries) all.insert(all.end(), entry.tweens.begin(), entry.tweens.end());
    for (const Ptr& t : all) {
        // Destroying a tween also cancels its factor tween, which may come later in this copy and
        // is then skipped.
        if (!t->m_registered) continue;
        if (completeAnimation) t->writeEnds();
        unregisterTween(t.get());
        t->destroy();
    }
    detachPumpIfIdle();
}

// An entry can stand empty during a frame pass, hence the second test. Paused tweens do not count,
// as pause unregisters them.
bool TweenFactory::noTweensLeftOfObj(const PropertyHost* obj) {
    const Entry* entry = entryOf(obj);
    return !entry || entry->tweens.empty();
}

// Ends the registered tweens without writing end values or calling onComplete, then cuts the
// dispatcher off from onFrame.
void TweenFactory::teardown() {
    cancelGlobalFactorTween();
    std::vector<Ptr> all;
    for (const Entry& entry : statics().s_entries) all.insert(all.end(), entry.tweens.begin(), entry.tweens.end());
    for (const Ptr& t : all) {
        t->m_registered = false;
        t->destroy();
    }
    if (statics().s_pump) statics().s_pump->removeAllEventListeners();
}

}  // namespace pimora
