#include "pimora/facebookAPI/utils/Assets.hpp"

#include "platform/core/ProcessState.hpp"
#include "platform/geom/Rectangle.hpp"

namespace pimora {

namespace {

// A 50 x 50 grey tile with a white plus: "add a friend".
platform::BitmapDataPtr drawAddFriend() {
    auto bmd = std::make_shared<platform::BitmapData>(50, 50, true, 0xFFB8BEC6);
    bmd->fillRect(platform::Rectangle(22, 12, 6, 26), 0xFFFFFFFF);
    bmd->fillRect(platform::Rectangle(12, 22, 26, 6), 0xFFFFFFFF);
    return bmd;
}

struct AddFriend {
    platform::BitmapDataPtr bitmap = drawAddFriend();
};

}  // namespace

const platform::BitmapDataPtr& Assets::addFriend() { return platform::ProcessState::get<AddFriend>().bitmap; }

}  // namespace pimora
