#pragma once
// The name order of friends lists: `name` compared as texts by UTF-16 code units, so capitals
// come before small letters. A record without a text name counts as the empty name; the sort is
// stable, so equal names keep their order.
#include "platform/core/Value.hpp"

namespace pimora {

class FriendsOrder {
public:
    FriendsOrder() = delete;
    // -1, 0 or 1.
    static int compare(const platform::Value& a, const platform::Value& b);
    // A new list of the same records in name order.
    static platform::Value sorted(const platform::ValueArray& friends);
};

}  // namespace pimora
