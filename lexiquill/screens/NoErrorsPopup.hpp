#pragma once
// "NoErrorsPopup": "No errors found", opened by the Writer card after a check with no corrections.
#include "lexiquill/screens/TextPopup.hpp"

namespace lexiquill {

class NoErrorsPopup : public TextPopup {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"NoErrorsPopup";
    explicit NoErrorsPopup(platform::MakeKey makeKey);
};

}  // namespace lexiquill
