#pragma once
// What the convention scanners share: a source with its comments, literals and preprocessor
// lines blanked, cut into tokens, the sources of a tree, and what a scanner reports.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace conventions {

// A place that breaks a convention.
struct Finding {
    std::string file;
    int line = 0;
    std::string text;  // what is there
};
// One "file:line: text" line per finding, for a failure message.
std::string listed(const std::vector<Finding>& findings);

struct Token {
    std::string text;
    int line;
};

// Comments, literals and preprocessor lines become blanks (line breaks kept). Lines whose
// comment carries the marker (when one is given) followed by a reason go into exempt; lines
// that hold nothing but a comment go into commentLines.
std::string blankSource(std::string_view src, std::string_view marker, std::set<int>& exempt,
                        std::set<int>& commentLines);
// Identifiers and numbers, "::", "&&", "->", and every other character on its own.
std::vector<Token> tokenize(const std::string& s);
// The .hpp, .cpp and .h files under root/dir for each dir, each dir's in path order.
std::vector<std::filesystem::path> sourceFiles(const std::filesystem::path& root, const std::vector<std::string>& dirs);
std::string readSource(const std::filesystem::path& path);

}  // namespace conventions
