#include "pimora/facebookAPI/FacebookConnection.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(FacebookConnection, u"facebookAPI::FacebookConnection", nullptr)

}  // namespace pimora
