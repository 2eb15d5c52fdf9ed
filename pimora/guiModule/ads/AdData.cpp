/*
 * Gives AdData its class info, made once on the first call.
 */
#include "pimora/guiModule/ads/AdData.hpp"

namespace pimora {

const platform::ClassInfo& AdData::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.ads::AdData");
    return info;
}

}  // namespace pimora
