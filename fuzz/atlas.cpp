// Sprite-atlas descriptions from arbitrary bytes: parsing either fails with the XML error or
// builds an atlas, and every sub-texture it names is then cut from a small sheet at a few
// factors with and without a frame. A lookup may refuse with one of the runtime's errors
// (sizes the bitmap data does not allow); anything else, or a picture whose size is not what
// the record says, is a failure.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/system/Trace.hpp"

using namespace platform;
using namespace pimora;

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "atlas fuzz: %s\n", why);
    std::abort();
}

const BitmapPtr& sheet() {
    static const BitmapPtr s = make<Bitmap>(std::make_shared<BitmapData>(32, 32, true, 0xFF336699));
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every input starts from pristine process state.
    ProcessState::reset();
    Trace::setSink([](const String&) {});
    PimoraGuiModule::setInitiated();
    GuiModuleSettings::setSCALING_FACTOR(1);
    XmlElement root;
    try {
        root = XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size)).root();
    } catch (const Error&) {
        return 0;
    }
    BitmapAtlasPtr atlas;
    try {
        atlas = AssetsManager::createSpriteAtlas(u"fuzz", sheet(), root);
    } catch (const Error&) {
        fail("a parsed description was refused");
    }
    if (!(atlas->scale() > 0) || !std::isfinite(atlas->scale())) fail("an unusable atlas scale");
    for (const String& name : atlas->getSubtextures()) {
        const SubTextureDescriptor* rec = atlas->record(name);
        if (!rec) fail("a listed name has no record");
        // Keep each run small: pictures of more than 512 pixels a side are left out.
        const double k = atlas->scale() * 2;
        if (std::abs(rec->wdt) > 512 || std::abs(rec->hgt) > 512 || std::abs(rec->frameWidth * k) > 512 ||
            std::abs(rec->frameHeight * k) > 512 || atlas->scale() > 8)
            continue;
        for (double factor : {1.0, 0.5, 2.0}) {
            try {
                BitmapPtr image = AssetsManager::getImg(name, u"fuzz", factor, true, 0, 0);
                if (!image || !image->bitmapData()) fail("a lookup gave no picture");
                const auto& bmd = *image->bitmapData();
                if (!rec->trimmed() && atlas->scale() == 1 && factor == 1 && rec->wdt > 0 && rec->hgt > 0 &&
                    (bmd.width() != rec->wdt || bmd.height() != rec->hgt))
                    fail("an untrimmed picture is not its record's size");
            } catch (const Error&) {
                // Refused by the runtime (no picture of that size): fine.
            }
        }
    }
    try {
        auto seq = AssetsManager::getAnimationSequence(u"a", u"fuzz");
        if (!seq) fail("the atlas vanished");
    } catch (const Error&) {
    }
    AssetsManager::purge();
    return 0;
}
