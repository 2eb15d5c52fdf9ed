#pragma once
// A widget an accordion row may show in its title line: the row offers it a width (resize) and
// feeds it a value (update). Both do nothing here.
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class LexiquillEnrichmentExtraComponent : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    explicit LexiquillEnrichmentExtraComponent(platform::MakeKey makeKey, const platform::String& id = {});

    virtual void update(const platform::Value& value);
    virtual void resize(double width);
};

}  // namespace lexiquill
