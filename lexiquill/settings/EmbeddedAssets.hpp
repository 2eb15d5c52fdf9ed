#pragma once
// The resources built into the app, by their names in the embedded resources (the build draws
// the atlas and the background into its assets directory, which the start-up registers): the
// font family, the sprite atlas's sheet and description, and the background picture.
#include "platform/core/String.hpp"
#include "platform/display/BitmapData.hpp"

namespace lexiquill {

class EmbeddedAssets {
public:
    EmbeddedAssets() = delete;

    // The font family every text of the app uses (registered by the platform under that name).
    static constexpr char16_t _Scada[] = u"Scada";
    static constexpr char16_t MAIN_XML_NAME[] = u"mainAtlas.xml";
    static constexpr char16_t MAIN_BMP_NAME[] = u"mainAtlas.png";
    static constexpr char16_t MAIN_BG_NAME[] = u"mainbg.png";

    // The atlas description as XML text.
    static platform::String _mainXML();
    // Fresh pixels of the atlas sheet and of the background (ArgumentError when not registered).
    static platform::BitmapDataPtr _mainBMP();
    static platform::BitmapDataPtr _mainbg();
};

}  // namespace lexiquill
