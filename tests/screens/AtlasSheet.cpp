/*
 * Paints a small sheet of solid blocks and writes the matching atlas XML, so that tests can
 * compare cut-out pictures with known colours. The painted rectangles and the SubTexture
 * attributes describe the same places and must be changed together. The XML text goes through
 * parseXml to become the root element, while the bitmap is built separately.
 */
#include "tests/screens/AtlasSheet.hpp"

#include "platform/core/XmlDocument.hpp"
#include "platform/geom/Rectangle.hpp"

namespace screenstest {

platform::BitmapPtr makeSheet() {
    // The fill is 0 with transparency on, so a pixel outside the blocks reads as CLEAR.
    auto bmd = std::make_shared<platform::BitmapData>(64, 32, true, 0);
    bmd->fillRect(platform::Rectangle(0, 0, 8, 8), RED);
    bmd->fillRect(platform::Rectangle(8, 0, 8, 4), GREEN);
    bmd->fillRect(platform::Rectangle(16, 0, 6, 4), BLUE);
    bmd->fillRect(platform::Rectangle(0, 16, 4, 4), WALK1);
    bmd->fillRect(platform::Rectangle(4, 16, 4, 4), WALK2);
    bmd->fillRect(platform::Rectangle(8, 16, 4, 4), WALK10);
    bmd->fillRect(platform::Rectangle(32, 0, 4, 4), RED);
    bmd->fillRect(platform::Rectangle(36, 0, 4, 4), GREEN);
    bmd->fillRect(platform::Rectangle(32, 4, 4, 4), BLUE);
    bmd->fillRect(platform::Rectangle(36, 4, 4, 4), 0xFFFFFFFF);
    return platform::make<platform::Bitmap>(bmd);
}

// rootAttributes lands inside the opening tag, so it must be written as name='value' pairs.
// Green's width of 8.9 covers 8 painted columns; rounded up to 9 it would take in column 16, where
// blue starts. The walk entries come as 2, 10, 1, which is neither number order nor plain text
// order (1, 10, 2), so sorting shows in the result.
platform::String sheetXml(const platform::String& rootAttributes) {
    return u"<TextureAtlas imagePath='sheet.png' " + rootAttributes +
           u">"
           u"<SubTexture name='red' x='0' y='0' width='8' height='8'/>"
           u"<SubTexture name='green' x='8' y='0' width='8.9' height='4'/>"
           u"<SubTexture name='blue' x='16' y='0' width='6' height='4' frameX='-2' frameY='-3' frameWidth='10' "
           u"frameHeight='8'/>"
           u"<SubTexture name='walk_2' x='4' y='16' width='4' height='4'/>"
           u"<SubTexture name='walk_10' x='8' y='16' width='4' height='4'/>"
           u"<SubTexture name='walk_1' x='0' y='16' width='4' height='4'/>"
           u"<Other name='quad' x='32' y='0' width='8' height='8'/>"
           u"</TextureAtlas>";
}

platform::XmlElement parseXml(const platform::String& text) { return platform::XmlDocument::parse(text).root(); }

}  // namespace screenstest
