#pragma once
// The paths of Facebook's web dialogs.

namespace pimora {

struct DialogMethods {
    static constexpr char16_t FEED[] = u"/feed";
    static constexpr char16_t FRIENDS[] = u"/friends";
    static constexpr char16_t APP_REQUESTS[] = u"/apprequests";
};

}  // namespace pimora
