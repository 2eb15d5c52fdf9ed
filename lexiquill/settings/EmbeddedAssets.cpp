/*
 * Fetches the atlas description, the atlas sheet and the background from the embedded resources by
 * name; nothing is cached here, so callers should keep the result.
 */
#include "lexiquill/settings/EmbeddedAssets.hpp"

#include "platform/resources/EmbeddedResources.hpp"

namespace lexiquill {

platform::String EmbeddedAssets::_mainXML() { return platform::EmbeddedResources::xmlText(MAIN_XML_NAME); }
platform::BitmapDataPtr EmbeddedAssets::_mainBMP() { return platform::EmbeddedResources::bitmapData(MAIN_BMP_NAME); }
platform::BitmapDataPtr EmbeddedAssets::_mainbg() { return platform::EmbeddedResources::bitmapData(MAIN_BG_NAME); }

}  // namespace lexiquill
