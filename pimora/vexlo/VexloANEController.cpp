/*
 * Defines the base holder's class record without a factory, so create() on it throws.
 */
#include "pimora/vexlo/VexloANEController.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(VexloANEController, u"vexlo::VexloANEController", nullptr)

}  // namespace pimora
