#pragma once
// Extension tests start from an empty runtime on a virtual clock and the registry, the ad
// wrappers and the host facts back to their first state.
#include <memory>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/events/StatusEvent.hpp"
#include "platform/extensions/AdMobExtension.hpp"
#include "platform/extensions/ExtensionContext.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/extensions/InneractiveExtension.hpp"
#include "platform/extensions/NativeExtension.hpp"
#include "platform/extensions/WebAnalyticsTracker.hpp"
#include "platform/net/Transports.hpp"
#include "platform/system/Capabilities.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace extensionstest {

using namespace platform;

class ExtensionsTest : public testsupport::RuntimeFixture {};

// A native side that answers each call with its own arguments and records them.
class EchoExtension : public NativeExtension {
public:
    ExtensionValue call(const String& name, const std::vector<ExtensionValue>& args) override {
        calls.emplace_back(name, args);
        if (name == u"fail") throw RangeError(u"native failure");
        if (name == u"status") emitStatus(args.at(0).toText(), args.at(1).toText(), args.at(2).toNumber());
        return ExtensionValue::dictionary({{u"name", name}, {u"count", static_cast<int32_t>(args.size())}});
    }
    void contextDisposed() override { ++disposals; }
    size_t live() const { return contextCount(); }

    std::vector<std::pair<String, std::vector<ExtensionValue>>> calls;
    int disposals = 0;
};

// Status events heard on a dispatcher, as (code, level).
struct StatusLog {
    std::vector<std::pair<String, String>> seen;
    void attach(EventDispatcher& d) {
        d.addEventListener(StatusEvent::STATUS, [this](Event& e) {
            auto& s = dynamic_cast<StatusEvent&>(e);
            seen.emplace_back(s.code, s.level);
        });
    }
};

}  // namespace extensionstest
