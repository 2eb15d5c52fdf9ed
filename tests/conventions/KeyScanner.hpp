#pragma once
// Finds a display object's pass-key (`MakeKey`) going anywhere but to a base class. A
// constructor that takes the key may hand it on only as a whole argument of the initialiser of
// one of its class's direct bases, or of another constructor of its own class (delegation).
// Anything else, a member initialiser, the body, a lambda, a helper's argument, a member or a
// function that is not a constructor holding one, could make another display object without
// the post-construction step. Making a key (`MakeKey{}`, only `make<T>()` can) is no use of one.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/conventions/SourceText.hpp"

namespace conventions {

// The sources are read together: a class's bases may be declared in one and its constructor
// defined in another.
struct KeySource {
    std::string file;
    std::string text;
};

std::vector<Finding> scanKeys(const std::vector<KeySource>& sources);
std::vector<Finding> scanKeyTree(const std::filesystem::path& root, const std::vector<std::string>& dirs);

}  // namespace conventions
