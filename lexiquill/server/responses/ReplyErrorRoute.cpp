/*
 * Keeps one process-wide route for error replies, which set() replaces and check() calls.
 */
#include "lexiquill/server/responses/ReplyErrorRoute.hpp"

#include "platform/core/ProcessState.hpp"

namespace lexiquill {

void ReplyErrorRoute::set(Route route) { platform::ProcessState::get<ReplyErrorRoute>().m_route = std::move(route); }

bool ReplyErrorRoute::check(const platform::Value& reply, bool showDesc) {
    // A slot that was never made counts as no error.
    const auto* self = platform::ProcessState::find<ReplyErrorRoute>();
    return self && self->m_route && self->m_route(reply, showDesc);
}

}  // namespace lexiquill
