/*
 * Sorts friend records by name, with compare supplying the order that sorted uses.
 */
#include "pimora/facebookAPI/utils/FriendsOrder.hpp"

#include <algorithm>

namespace pimora {

namespace {
platform::String nameOf(const platform::Value& record) {
    if (!record.isObject()) return {};
    platform::Value name = record.get(u"name");
    return name.isString() ? name.asString() : platform::String();
}
}  // namespace

int FriendsOrder::compare(const platform::Value& a, const platform::Value& b) {
    int c = nameOf(a).compare(nameOf(b));
    // Reduces the text comparison's result, whose size may vary, to its sign.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

platform::Value FriendsOrder::sorted(const platform::ValueArray& friends) {
    // Sorting works on a copy, so the caller's list keeps its order.
    platform::ValueArray copy = friends;
    std::stable_sort(copy.begin(), copy.end(),
                     [](const platform::Value& a, const platform::Value& b) { return compare(a, b) < 0; });
    return platform::Value::array(std::move(copy));
}

}  // namespace pimora
