#include "pimora/utils/TimerUtils.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(TimerUtils, u"utils::TimerUtils", nullptr)

using platform::Runtime;
using platform::Value;

uint32_t TimerUtils::setTimeOut(std::function<void()> f, uint32_t time) {
    // After a wrap, an id still pending from 2^32 calls ago is skipped so no delay is lost.
    Statics& s = statics();
    uint32_t id = s.s_nextId++;
    while (s.s_pending.count(id)) id = s.s_nextId++;
    TimeoutDesc& desc = s.s_pending[id];
    desc.handler = std::move(f);
    desc.timer = Runtime::instance().setTimeout(static_cast<double>(time), [id] { fire(id); });
    return id;
}

uint32_t TimerUtils::setTimeOut(platform::ValueFunction f, uint32_t time, Value args) {
    std::vector<Value> list;
    if (args.isArray()) list = args.asArray();
    else if (!args.isNullish()) list.push_back(args);
    return setTimeOut([f = std::move(f), list = std::move(list)] { if (f) f(list); }, time);
}

void TimerUtils::fire(uint32_t id) {
    auto it = statics().s_pending.find(id);
    if (it == statics().s_pending.end()) return;
    // A copy: the handler may set or clear delays (and so change the map) while it runs.
    std::function<void()> handler = it->second.handler;
    if (handler) handler();
    statics().s_pending.erase(id);
}

void TimerUtils::clearTimeOut(uint32_t id) {
    auto& pending = statics().s_pending;
    auto it = pending.find(id);
    if (it == pending.end()) return;
    if (auto* rt = Runtime::existing()) rt->clearTimer(it->second.timer);
    pending.erase(it);
}

bool TimerUtils::isPending(uint32_t id) { return statics().s_pending.count(id) != 0; }

void TimerUtils::teardown() {
    if (auto* rt = Runtime::existing())
        for (auto& [id, desc] : statics().s_pending) rt->clearTimer(desc.timer);
}

}  // namespace pimora
