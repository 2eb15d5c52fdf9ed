#pragma once
// The GPU layer's pointer event, made from its touches by StrInteractiveObject. It carries the
// location in the listening object's space (none for "mouse_out") and does not bubble.
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"
#include "platform/geom/Point.hpp"

namespace pimora {

class MouseEventStr : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr char16_t MOUSE_OVER[] = u"mouse_over";  // never dispatched
    static constexpr char16_t CLICK[] = u"mouse_click";
    static constexpr char16_t MOUSE_DOWN[] = u"mouse_down";
    static constexpr char16_t MOUSE_UP[] = u"mouse_up";
    static constexpr char16_t MOUSE_MOVE[] = u"mouse_move";
    static constexpr char16_t MOUSE_OUT[] = u"mouse_out";
    static constexpr char16_t MOUSE_HOVER[] = u"mouse_hover";

    MouseEventStr(platform::String type, std::optional<platform::Point> location)
        : platform::Event(std::move(type)), m_location(location) {}

    const std::optional<platform::Point>& location() const { return m_location; }
    void setLocation(std::optional<platform::Point> p) { m_location = p; }
    // NaN without a location.
    double mouseX() const;
    double mouseY() const;

    platform::EventPtr clone() const override { return std::make_shared<MouseEventStr>(type(), m_location); }

private:
    std::optional<platform::Point> m_location;
};

}  // namespace pimora
