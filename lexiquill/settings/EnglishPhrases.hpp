#pragma once
// The app's one language: every field of the table in English, exactly as shown.
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

class EnglishPhrases : public Phrases {
public:
    PLATFORM_CLASS_INFO

    EnglishPhrases();
};

}  // namespace lexiquill
