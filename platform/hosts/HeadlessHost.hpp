#pragma once
// The host without a window: the stage is rendered offscreen, on a real clock or (with
// --virtual-time) on virtual time that moves as fast as the work allows. It runs for runMs, or
// until the screenshot has been written, or until the app leaves.
#include "platform/hosts/Host.hpp"

namespace platform {

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(const HostOptions& options);

    int run() override;
    bool hasWindow() const override { return false; }
};

}  // namespace platform
