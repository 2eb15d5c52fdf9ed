#pragma once
// The one owner of process-wide mutable state.
//
// Every singleton, registry, cache, pump and counter of the platform, the SDK and the app lives
// in a slot here instead of a plain static:
//
//     Runtime& Runtime::instance() { return ProcessState::get<Runtime>(); }
//     const std::shared_ptr<ScreenManager>& ScreenManager::InstancePtr() {
//         return ProcessState::shared<ScreenManager>([] { return make<ScreenManager>(); });
//     }
//
// A slot is made on first use and filed once its object is complete, so whatever its
// constructor made first is older and outlives it. `reset()` destroys the slots in the reverse
// order of their creation (a slot made while another is being destroyed is destroyed in turn),
// then puts every `ProcessFields` record back to its initial value in place. Tests call it for
// pristine state; hosts call `end()` when the program ends (`ProcessScope` does it on scope exit).
//
// A slot's type (or a shared singleton's class) may declare `void endOfSlot()`: it runs before
// the slot is destroyed, while get<T>() still finds it, so the object can stop its work (cancel
// loads, timers, tweens) through its usual code.
//
// Static records that keep field syntax (`GuiModuleSettings::STAGE_WIDTH`) are fixed storage:
//
//     struct Fields { uint32_t STAGE_WIDTH = 0; ... };
//     static inline platform::ProcessFields<Fields> s_fields;
//     static inline uint32_t& STAGE_WIDTH = s_fields->STAGE_WIDTH;
//
// Everything here runs on the one thread of the runtime.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace platform {

class ProcessState {
public:
    // T's slot, made with T() on first use.
    template <class T>
    static T& get() {
        if (T* p = Cache<T>::ptr) return *p;
        Guard guard(typeid(T));
        auto owned = std::make_unique<Holder<T>>();
        return file<T>(std::move(owned));
    }

    // T's slot if it has been made; never makes it.
    template <class T>
    static T* find() {
        return Cache<T>::ptr;
    }

    // A shared_ptr singleton: `make()` runs on first use.
    template <class T, class Make>
    static const std::shared_ptr<T>& shared(Make&& make) {
        if (auto* p = Cache<Shared<T>>::ptr) return p->ptr;
        Guard guard(typeid(Shared<T>));
        auto owned = std::make_unique<Holder<Shared<T>>>();
        owned->value.ptr = std::forward<Make>(make)();
        return file<Shared<T>>(std::move(owned)).ptr;
    }

    // The shared_ptr singleton of T if it has been made, else null.
    template <class T>
    static std::shared_ptr<T> findShared() {
        auto* p = Cache<Shared<T>>::ptr;
        return p ? p->ptr : nullptr;
    }

    // Replaces T's slot with the given object (the old one is destroyed first). A slot that
    // existed keeps its place in the order of creation, so what was made after it still goes
    // before it.
    template <class T>
    static T& install(std::unique_ptr<T> object) {
        auto owned = std::make_unique<Holder<T>>(std::move(object));
        T& value = owned->value;
        replaceSlot(typeid(T), std::move(owned));
        Cache<T>::ptr = &value;
        return value;
    }

    // Destroys T's slot now, if it has been made.
    template <class T>
    static void drop() {
        if (Cache<T>::ptr) dropSlot(typeid(T));
    }
    template <class T>
    static void dropShared() {
        drop<Shared<T>>();
    }

    // Destroys every slot, newest first, then resets every ProcessFields record in place.
    static void reset();
    // The same, when the program ends (what keeps work for the next run, such as unsaved
    // stores, writes it now; see ending()).
    static void end();

    // True while reset() or end() runs.
    static bool tearingDown();
    // True while end() runs, or the owner itself goes at exit: the program is ending, not a
    // test resetting.
    static bool ending();
    // Slots alive now.
    static std::size_t slotCount();
    // Slots made while a teardown was running (each was destroyed by that teardown); a clean
    // teardown makes none.
    static std::size_t madeDuringTeardown();

    // Fixed storage registration, used by ProcessFields.
    static void registerFields(const void* key, std::function<void()> resetInPlace);
    static void unregisterFields(const void* key);

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Holder final : Slot {
        // `new` here, not make_unique, so a class can make its constructor private and befriend
        // ProcessState.
        Holder() : object(new T()), value(*object) {}
        explicit Holder(std::unique_ptr<T> o) : object(std::move(o)), value(*object) {}
        // The object's endOfSlot() runs first, while it can still be found; the cache is
        // cleared before it dies, so code run by the destructor no longer finds it.
        ~Holder() override {
            if constexpr (requires(T& t) { t.endOfSlot(); }) value.endOfSlot();
            else if constexpr (requires(T& t) { t.ptr->endOfSlot(); }) {
                if (value.ptr) value.ptr->endOfSlot();
            }
            Cache<T>::ptr = nullptr;
            object.reset();
        }
        std::unique_ptr<T> object;
        T& value;
    };
    template <class T>
    struct Shared {
        std::shared_ptr<T> ptr;
    };
    // The fast path of get<T>(): the live object of T's slot, or null. Written only here.
    template <class T>
    struct Cache {
        static inline T* ptr = nullptr;
    };
    // Catches a slot whose construction asks for itself.
    struct Guard {
        explicit Guard(std::type_index type);
        ~Guard();
        std::type_index type;
    };

    template <class T>
    static T& file(std::unique_ptr<Holder<T>> holder) {
        T& value = holder->value;
        Cache<T>::ptr = &value;
        fileSlot(typeid(T), std::move(holder));
        return value;
    }
    static void fileSlot(std::type_index type, std::unique_ptr<Slot> slot);
    static void dropSlot(std::type_index type);
    static void replaceSlot(std::type_index type, std::unique_ptr<Slot> slot);

    struct Store;
    static Store& store();
};

// A static record with field syntax, reset in place to T{} by ProcessState::reset().
template <class T>
class ProcessFields {
public:
    // The check sits in the constructor, not the class: a record nested in the class that
    // holds the fields is complete only once that class is.
    ProcessFields() {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);
        ProcessState::registerFields(this, [this] { m_value = T{}; });
    }
    ~ProcessFields() { ProcessState::unregisterFields(this); }
    ProcessFields(const ProcessFields&) = delete;
    ProcessFields& operator=(const ProcessFields&) = delete;

    T* operator->() { return &m_value; }
    const T* operator->() const { return &m_value; }
    T& operator*() { return m_value; }
    const T& operator*() const { return m_value; }

private:
    T m_value{};
};

// Ends the process state when it goes out of scope (hosts, test mains).
class ProcessScope {
public:
    ProcessScope() = default;
    ~ProcessScope() { ProcessState::end(); }
    ProcessScope(const ProcessScope&) = delete;
    ProcessScope& operator=(const ProcessScope&) = delete;
};

}  // namespace platform
