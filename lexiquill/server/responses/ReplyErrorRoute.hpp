#pragma once
// Where a reply's "error" object goes. The readers sit below the managers, so the client-server
// manager installs the route when it is made (it opens the error popup); with no route a reply
// is read as one that carries no error.
#include <functional>

#include "platform/core/Value.hpp"

namespace lexiquill {

class ReplyErrorRoute {
public:
    // True when the reply carried an error object and it was routed.
    using Route = std::function<bool(const platform::Value& reply, bool showDesc)>;

    static void set(Route route);
    static bool check(const platform::Value& reply, bool showDesc);

private:
    Route m_route;
};

}  // namespace lexiquill
