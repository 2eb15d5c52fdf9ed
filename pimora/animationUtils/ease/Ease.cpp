/*
 * Wraps native easing functions as function Values and finds the native function again from a
 * Value's identity. Both maps live in one process slot and are filled together on first use.
 */
#include "pimora/animationUtils/ease/Ease.hpp"
#include "platform/core/ProcessState.hpp"

#include <cmath>
#include <map>

namespace pimora {

using platform::Value;

namespace {

struct Table {
    std::map<EaseFunction, Value> byFunction;
    std::map<const void*, EaseFunction> byIdentity;
};

Table& table() {
    return platform::ProcessState::get<Table>();
}

}  // namespace

Value Ease::of(EaseFunction fn) {
    if (!fn) return Value(nullptr);
    Table& t = table();
    auto it = t.byFunction.find(fn);
    if (it != t.byFunction.end()) return it->second;
    Value v = Value::function([fn](const std::vector<Value>& args) {
        // A missing argument becomes NaN, so a short call yields a number instead of reading past
        // the list.
        auto arg = [&args](size_t i) { return i < args.size() ? args[i].toNumber() : std::nan(""); };
        return Value(fn(arg(0), arg(1), arg(2), arg(3)));
    });
    t.byFunction.emplace(fn, v);
    t.byIdentity.emplace(v.identity(), fn);
    return v;
}

EaseFunction Ease::nativeOf(const Value& ease) {
    // Script functions not made here also pass this test; the lookup below then gives null.
    if (!ease.isFunction()) return nullptr;
    const Table& t = table();
    auto it = t.byIdentity.find(ease.identity());
    return it == t.byIdentity.end() ? nullptr : it->second;
}

}  // namespace pimora
