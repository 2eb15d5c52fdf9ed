#pragma once
// "CopyClipboardPopuop": "Text copied\nto clipboard.", opened after a copy without the loading
// overlay. It closes on a tap or the back key whatever enableClick says, and by itself 5000 ms
// after its reset; whichever comes first disarms the others.
#include <optional>

#include "lexiquill/screens/TextPopup.hpp"

namespace lexiquill {

class CopyClipboardPopuop : public TextPopup {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"CopyClipboardPopuop";
    static constexpr uint32_t CLOSE_DELAY_MS = 5000;
    explicit CopyClipboardPopuop(platform::MakeKey makeKey);

    void reset() override;
    void clear() override;

    // The pending close timer, if any.
    const std::optional<uint32_t>& pendingClose() const { return delayId; }

protected:
    void onBack() override;
    void onTap() override;

private:
    std::optional<uint32_t> delayId;
};

}  // namespace lexiquill
