#pragma once
// What the convention tests share: the checkout they scan, and a planted source with the number
// of findings its scanner must give (a parameter of a gtest table, named by `name`).
#include <cstddef>
#include <filesystem>
#include <string>

namespace conventions {

inline std::filesystem::path checkoutRoot() { return std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path(); }

struct Planted {
    const char* name;
    const char* source;
    size_t findings;
};

inline std::string plantedName(const auto& info) { return info.param.name; }

}  // namespace conventions
