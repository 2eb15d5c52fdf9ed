#pragma once
// The event of accordion rows and of the tutorials list: which row (swapID, an element id or a
// title) was tapped, opened or closed.
#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"

namespace lexiquill {

class SwapEvent : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr char16_t SWAP_ITEM_CLICKED[] = u"SWAP_ITEM_CLICKED";
    static constexpr char16_t SWAP_ITEM_CLOSED[] = u"SWAP_ITEM_CLOSED";
    static constexpr char16_t SWAP_SUBJECT_ITEM_CLICKED[] = u"SWAP_SUBJECT_ITEM_CLICKED";
    static constexpr char16_t SWAP_SUBJECT_ITEM_CLOSED[] = u"SWAP_SUBJECT_ITEM_CLOSED";

    SwapEvent(platform::String type, platform::String swapID, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable), swapID(std::move(swapID)) {}

    platform::String swapID;

    platform::EventPtr clone() const override {
        return std::make_shared<SwapEvent>(type(), swapID, bubbles(), cancelable());
    }
    platform::String toString() const override;
};

}  // namespace lexiquill
