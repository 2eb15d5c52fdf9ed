#include "pimora/facebookAPI/proxy/SuccessProxy.hpp"

namespace pimora {

platform::Value SuccessProxy::make() {
    // A list is the one value here that takes both items and a named field, so the canned result
    // is an object whose `length` is 0 and whose `data` is an empty list.
    return platform::Value::object({{u"length", 0}, {u"data", platform::Value::array()}});
}

}  // namespace pimora
