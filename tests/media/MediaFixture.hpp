#pragma once
// Each media test starts from a fresh runtime on a virtual clock, the transports and the
// sound mixer in their first state (the virtual backend), and a temporary directory.
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/media/SoundMixer.hpp"
#include "platform/media/VirtualMixer.hpp"
#include "platform/net/Transports.hpp"
#include "tests/support/RuntimeFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace mediatest {

class MediaFixture : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
    }
    platform::VirtualMixer& mixer() { return *platform::SoundMixer::virtualMixer(); }
    std::string fileUrl(const std::string& name) const { return "file://" + (dir.path() / name).string(); }

    testsupport::TempDir dir;
};

// Records the types of the events a dispatcher raises, in order.
struct EventLog {
    std::vector<std::string> types;
    std::vector<platform::EventPtr> events;
    void attach(platform::EventDispatcher& d, const std::vector<platform::String>& kinds) {
        for (const auto& k : kinds)
            d.addEventListener(k, [this](platform::Event& e) {
                types.push_back(platform::toUtf8(e.type()));
                events.push_back(e.clone());
            });
    }
    size_t count(const std::string& type) const {
        size_t n = 0;
        for (const auto& t : types) n += t == type;
        return n;
    }
};

}  // namespace mediatest
