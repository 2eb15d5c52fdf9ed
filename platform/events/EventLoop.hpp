#pragma once
// What the event layer needs from the loop above it: broadcast subscriptions ("enterFrame",
// "exitFrame", "activate", "deactivate", "render" reach every dispatcher listening for them,
// on stage or not) and the report of an error event nobody heard. The runtime implements it
// and defines current() and existing(), so the dispatcher reaches the loop without the event
// layer depending on the runtime.
#include <memory>

#include "platform/core/String.hpp"

namespace platform {

class ErrorEvent;
class EventDispatcher;

class EventLoop {
public:
    // The process's loop, made on first use.
    static EventLoop& current();
    // The process's loop if there is one; never makes one (destructors, shutdown).
    static EventLoop* existing();

    virtual void subscribeBroadcast(StringView type, EventDispatcher* d) = 0;
    virtual void unsubscribeBroadcast(StringView type, EventDispatcher* d) = 0;
    // An error event that nobody heard.
    virtual void reportUncaught(std::shared_ptr<ErrorEvent> errorEvent) = 0;

protected:
    ~EventLoop() = default;
};

}  // namespace platform
