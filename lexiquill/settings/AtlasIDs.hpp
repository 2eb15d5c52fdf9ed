#pragma once
// The name of the app's one sprite atlas; every image lookup of the app passes it.

namespace lexiquill {

class AtlasIDs {
public:
    AtlasIDs() = delete;

    static constexpr char16_t Main[] = u"mainAtlas";
};

}  // namespace lexiquill
