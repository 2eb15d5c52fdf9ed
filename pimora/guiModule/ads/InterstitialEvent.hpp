/*
 * Carries the key of one interstitial, the ID of its ads manager and data of a free type to the
 * listeners. The constructor sets all three and the readers are const, so every listener sees the
 * same values.
 */
#pragma once
// Raised by an ads manager when an interstitial is ready to show, and when the user closed it.
#include <any>

#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"

namespace pimora {

class InterstitialEvent : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr const char16_t* INTERSTITIAL_EVENT_READY = u"INTERSTITIAL_EVENT_READY";
    static constexpr const char16_t* INTERSTITIAL_EVENT_CLOSE = u"INTERSTITIAL_EVENT_CLOSE";

    InterstitialEvent(platform::String key, platform::String monetizationID, platform::String type,
                      std::any data = {}, bool bubbles = false, bool cancelable = false);

    // The three readers return references into the event; a listener that needs a value for longer
    // than the event lives must copy it.
    const platform::String& interstitialKey() const { return m_key; }
    const platform::String& interstitialMonetizationID() const { return m_monetizationID; }
    const std::any& interstitialData() const { return m_data; }

    platform::EventPtr clone() const override;
    platform::String toString() const override;

private:
    platform::String m_key;
    platform::String m_monetizationID;
    std::any m_data;
};

}  // namespace pimora
