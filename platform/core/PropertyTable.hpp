#pragma once
// A class's properties by name: getter/setter pairs, built once per class (a static) and
// shared by its instances. A subclass's table names its base class's table and adds to it
// or overrides entries. Member-function entries call through the object, so a virtual
// setter reached by name runs the override of the object's own class.
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/PropertyHost.hpp"

namespace platform {

class PropertyTable {
public:
    using Getter = std::function<Value(const PropertyHost&)>;
    using Setter = std::function<void(PropertyHost&, const Value&)>;
    // The setter of a member-function entry taking a number without boxing it in a Value, for
    // callers that write numbers many times (the tween engine). Calling it is the same as
    // calling set with Value(v): the same member function, the same conversion of the value.
    struct NumberSetter {
        void (*call)(const NumberSetter&, PropertyHost&, double) = nullptr;
        alignas(void*) unsigned char member[2 * sizeof(void*)] = {};  // the setter member function
        void operator()(PropertyHost& h, double v) const { call(*this, h, v); }
        explicit operator bool() const { return call != nullptr; }
    };
    struct Entry {
        String name;
        Getter get;
        Setter set;  // empty for a read-only property
        NumberSetter setNumber = {};  // empty unless set came from a member function
    };

    explicit PropertyTable(const PropertyTable* base = nullptr) : m_base(base) {}

    PropertyTable& add(String name, Getter get, Setter set = nullptr);

    // Entries from member functions of T (a PropertyHost); values convert with the runtime's
    // rules (ToNumber for numbers, ToInt32/ToUint32 for integers, ToBoolean, ToString).
    template <class T, class R, class A>
    PropertyTable& add(String name, R (T::*get)() const, void (T::*set)(A)) {
        using Member = void (T::*)(A);
        static_assert(sizeof(Member) <= sizeof(NumberSetter::member) && std::is_trivially_copyable_v<Member>);
        NumberSetter number;
        number.call = [](const NumberSetter& s, PropertyHost& h, double v) {
            Member m;
            std::memcpy(&m, s.member, sizeof m);
            if constexpr (std::is_floating_point_v<std::decay_t<A>>) (static_cast<T&>(h).*m)(static_cast<std::decay_t<A>>(v));
            else (static_cast<T&>(h).*m)(fromValue<std::decay_t<A>>(Value(v)));
        };
        std::memcpy(number.member, &set, sizeof set);
        return add(
            std::move(name), [get](const PropertyHost& h) { return toValue((static_cast<const T&>(h).*get)()); },
            [set](PropertyHost& h, const Value& v) { (static_cast<T&>(h).*set)(fromValue<std::decay_t<A>>(v)); }, number);
    }
    template <class T, class R>
    PropertyTable& add(String name, R (T::*get)() const) {
        return add(std::move(name), [get](const PropertyHost& h) { return toValue((static_cast<const T&>(h).*get)()); });
    }

    // Own entries first, then the base table's.
    const Entry* find(StringView name) const;
    // Every name, the base table's first, each once.
    std::vector<String> names() const;

    template <class R>
    static Value toValue(const R& r) {
        if constexpr (std::is_same_v<R, bool>) return Value(r);
        else if constexpr (std::is_arithmetic_v<R>) return Value(static_cast<double>(r));
        else return Value(r);
    }
    template <class A>
    static A fromValue(const Value& v) {
        if constexpr (std::is_same_v<A, bool>) return v.toBoolean();
        else if constexpr (std::is_floating_point_v<A>) return static_cast<A>(v.toNumber());
        else if constexpr (std::is_integral_v<A> && std::is_signed_v<A>) return static_cast<A>(v.toInt32());
        else if constexpr (std::is_integral_v<A>) return static_cast<A>(v.toUint32());
        else if constexpr (std::is_same_v<A, String>) return v.toString();
        else return A(v);
    }

private:
    PropertyTable& add(String name, Getter get, Setter set, NumberSetter setNumber);

    const PropertyTable* m_base;
    std::vector<Entry> m_entries;
};

}  // namespace platform
