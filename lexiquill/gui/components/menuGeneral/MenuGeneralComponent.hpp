#pragma once
// A text link of the main menu: the label and the style's arrow picture s(30) right of it,
// centred on it, drawn once into one bitmap with a 1-pixel margin. It has no tap action itself.
#include <optional>

#include "lexiquill/gui/components/LexiquillComponent.hpp"
#include "lexiquill/gui/components/configurations/MenuGeneralConf.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class MenuGeneralComponent : public LexiquillComponent {
public:
    PLATFORM_CLASS_INFO

    MenuGeneralComponent(platform::MakeKey makeKey, const platform::String& id, const platform::String& text,
                         const std::optional<MenuGeneralConf>& conf = std::nullopt);

    const platform::String& text() const { return m_text; }
    const platform::BitmapPtr& layer() const { return m_layer; }

protected:
    MenuGeneralConf m_conf;
    platform::String m_text;
    platform::BitmapPtr m_layer;
};

}  // namespace lexiquill
