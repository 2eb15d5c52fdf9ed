/*
 * Finds one id for the device and keeps it. getHardwareID answers from memory, then from the local
 * store; failing both it tries the extension's unique id, a network address and at last a new
 * GUID. What the search finds goes through save, so that later runs can read it back. A store or
 * an extension that throws only moves the search on.
 */
#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"
#include "platform/core/ProcessState.hpp"

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/data/LocalDataManager.hpp"
#include "pimora/utils/UUID/GUID.hpp"
#include "pimora/vexlo/VexloANEController.hpp"
#include "platform/system/NetworkInfo.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(HardwareIDGenerator, u"analyticsSolutions.engines.generators::HardwareIDGenerator",
                           nullptr)

using platform::String;

namespace {

constexpr char16_t kGuidKey[] = u"guid";

// ProcessState is asked by type, so the slot has a type of its own that resetForTests can drop.
struct InstanceSlot {
    std::unique_ptr<HardwareIDGenerator> ptr;
};
std::unique_ptr<HardwareIDGenerator>& slot() { return platform::ProcessState::get<InstanceSlot>().ptr; }

// An address of zeros (and separators) names no device: every loopback has it.
bool allZeros(const String& address) {
    // "00-00-00" gives true, and so does an empty text.
    for (char16_t c : address)
        if (c != u'0' && c != u'-' && c != u':') return false;
    return true;
}

bool hasSupportedHolder(const std::shared_ptr<Vexlo>& engine) {
    if (!engine) return false;
    auto holder = engine->vexloANE();
    return holder && holder->isSupported;
}

}  // namespace

HardwareIDGenerator& HardwareIDGenerator::instance() {
    if (!slot()) slot().reset(new HardwareIDGenerator());
    return *slot();
}

void HardwareIDGenerator::resetForTests() { platform::ProcessState::drop<InstanceSlot>(); }

std::optional<String> HardwareIDGenerator::fromExtension(Vexlo& engine) {
    // The holder is not null here: getHardwareID calls this only after hasSupportedHolder.
    if (!engine.vexloANE()->initiated) engine.initANE();
    // initANE makes a new holder: ask the one the engine has now.
    auto holder = engine.vexloANE();
    if (!holder || !holder->isSupported) return std::nullopt;
    std::optional<DeviceParams> params = holder->getDeviceParams();
    if (params && !params->deviceUniqueID.empty()) return params->deviceUniqueID;
    return std::nullopt;
}

String HardwareIDGenerator::fromNetwork() {
    if (!platform::NetworkInfo::isSupported()) return {};
    for (const auto& ni : platform::NetworkInfo::findInterfaces()) {
        if (ni.loopback || ni.hardwareAddress.empty() || allZeros(ni.hardwareAddress)) continue;
        return ni.hardwareAddress;
    }
    return {};
}

String HardwareIDGenerator::save(String id) {
    try {
        LocalDataManager(SHARED_OBJECT_NAME).saveOrUpdate(kGuidKey, platform::Value(id));
    } catch (...) {
        // A store that cannot be written leaves the id to this run.
    }
    m_id = id;
    return id;
}

String HardwareIDGenerator::getHardwareID() {
    if (m_id) return *m_id;

    try {
        platform::Value stored = LocalDataManager(SHARED_OBJECT_NAME).load(kGuidKey);
        // A stored value that is empty or not a string counts as missing.
        if (stored.isString() && !stored.asString().empty()) {
            m_id = stored.asString();
            return *m_id;
        }
    } catch (...) {
        // An unreadable store counts as empty; the search goes on.
    }

    std::shared_ptr<Vexlo> engine = Analytics::pimoraAnalytics();
    // The second engine is asked only when the first has no supported holder. A supported one that
    // gives no id leads straight to the network.
    if (hasSupportedHolder(engine)) {
        try {
            if (auto id = fromExtension(*engine)) return save(*id);
        } catch (...) {
            // The extension's failure: on to the network.
        }
    } else if (std::shared_ptr<Vexlo> holderEngine = Analytics::pimoraAnalyticsANE(); hasSupportedHolder(holderEngine)) {
        try {
            if (auto id = fromExtension(*holderEngine)) return save(*id);
        } catch (...) {
        }
    }

    String address = fromNetwork();
    if (!address.empty()) return save(address);
    // A GUID is new at each call, so saving it is what keeps the id the same from now on.
    return save(GUID::create());
}

}  // namespace pimora
