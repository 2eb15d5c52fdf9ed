#pragma once
// One record waiting for the analytics engine to become ready: its servlet, the record, and
// the runtime's clock (getTimer) when it was made, from which its event time is stamped once
// the server time is known.
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

class ReportDesc {
public:
    ReportDesc(platform::String servlet, platform::Value obj, double madeAt)
        : servlet(std::move(servlet)), obj(std::move(obj)), madeAt(madeAt) {}

    platform::String servlet;
    platform::Value obj;
    double madeAt;
};

}  // namespace pimora
