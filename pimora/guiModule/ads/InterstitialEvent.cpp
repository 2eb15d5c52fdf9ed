/*
 * Builds the event, copies it and describes it as text; the type and the two flags live in the
 * base Event, the key, manager ID and data here.
 */
#include "pimora/guiModule/ads/InterstitialEvent.hpp"

namespace pimora {

const platform::ClassInfo& InterstitialEvent::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.ads::InterstitialEvent");
    return info;
}

InterstitialEvent::InterstitialEvent(platform::String key, platform::String monetizationID, platform::String type,
                                     std::any data, bool bubbles, bool cancelable)
    : platform::Event(std::move(type), bubbles, cancelable),
      m_key(std::move(key)),
      m_monetizationID(std::move(monetizationID)),
      m_data(std::move(data)) {}

platform::EventPtr InterstitialEvent::clone() const {
    // Key, manager ID and type are all strings, so swapping two of them would still compile; keep
    // the constructor's order.
    return std::make_shared<InterstitialEvent>(m_key, m_monetizationID, type(), m_data, bubbles(), cancelable());
}

platform::String InterstitialEvent::toString() const {
    // The data stays out of the text, as a std::any has no text form of its own.
    return describe(u"InterstitialEvent",
                    textField(u"interstitialKey", m_key) + textField(u"interstitialMonetizationID", m_monetizationID));
}

}  // namespace pimora
