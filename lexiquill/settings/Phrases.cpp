/*
 * Supplies the class information for the text table; the texts are assigned elsewhere.
 */
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(Phrases, u"lexiquill.settings::Phrases", nullptr)

}  // namespace lexiquill
