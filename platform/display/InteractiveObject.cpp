/*
 * Passes soft keyboard requests to the stage and publishes the input settings by name.
 */
#include "platform/display/InteractiveObject.hpp"

#include "platform/display/Stage.hpp"

namespace platform {

bool InteractiveObject::requestSoftKeyboard() {
    // Without a stage there is nobody to ask, so the request fails with false.
    Stage* on = stage();
    return on && on->requestSoftKeyboard(*this);
}

// The table is built on the first call and then shared; it links to DisplayObject's table as its
// parent instead of repeating those entries.
const PropertyTable& InteractiveObject::properties() {
    static const PropertyTable t = [] {
        PropertyTable p(&DisplayObject::properties());
        p.add(u"mouseEnabled", &InteractiveObject::mouseEnabled, &InteractiveObject::setMouseEnabled)
            .add(u"doubleClickEnabled", &InteractiveObject::doubleClickEnabled, &InteractiveObject::setDoubleClickEnabled)
            .add(u"tabEnabled", &InteractiveObject::tabEnabled, &InteractiveObject::setTabEnabled)
            .add(u"tabIndex", &InteractiveObject::tabIndex, &InteractiveObject::setTabIndex)
            .add(u"needsSoftKeyboard", &InteractiveObject::needsSoftKeyboard, &InteractiveObject::setNeedsSoftKeyboard);
        return p;
    }();
    return t;
}

}  // namespace platform
