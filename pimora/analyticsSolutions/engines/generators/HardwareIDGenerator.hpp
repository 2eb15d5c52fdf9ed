#pragma once
// The device's identifier, found once per run and kept across runs in the local store
// "PIMORA_HARDWARE_ID_SHARED_OBJECT_LOC" (member "guid"). Search order: the store; the
// device-analytics extension's unique id, through the facade's engine or, when that engine
// has no supported extension, through its holder engine; a network hardware address (never
// a loopback's, never all zeros); a new GUID. A store that cannot be read or written never
// stops the search: the id is then kept for this run only.
#include <memory>
#include <optional>

#include "pimora/utils/UUID/IIDGen.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class Vexlo;

class HardwareIDGenerator {
public:
    static constexpr char16_t SHARED_OBJECT_NAME[] = u"PIMORA_HARDWARE_ID_SHARED_OBJECT_LOC";

    static const platform::ClassInfo& staticClassInfo();
    static HardwareIDGenerator& instance();
    // Tests: the next instance is made afresh, as in a new run.
    static void resetForTests();

    // A non-empty text; the first call searches, later calls answer from memory.
    platform::String getHardwareID();
    // Kept; the search does not consult it.
    void idProvider(std::shared_ptr<IIDGen> provider) { m_idProvider = std::move(provider); }

private:
    HardwareIDGenerator() = default;
    std::optional<platform::String> m_id;
    std::shared_ptr<IIDGen> m_idProvider;

    // The extension's unique id through this engine; none when it has none.
    static std::optional<platform::String> fromExtension(Vexlo& engine);
    static platform::String fromNetwork();
    platform::String save(platform::String id);
};

}  // namespace pimora
