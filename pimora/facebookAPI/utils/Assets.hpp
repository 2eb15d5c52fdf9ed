#pragma once
// Pictures built into the Facebook connection: addFriend, the placeholder avatar, made once on
// first use and shared by every user descriptor (which cut fresh copies of it, never it).
#include "platform/display/BitmapData.hpp"

namespace pimora {

class Assets {
public:
    Assets() = delete;
    static const platform::BitmapDataPtr& addFriend();
};

}  // namespace pimora
