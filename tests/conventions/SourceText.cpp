/*
 * Turns C++ text into tokens that the convention scanners can compare by spelling. blankSource has
 * to run first: it overwrites comments, literals and preprocessor lines with spaces, because
 * tokenize knows nothing of them and would read their words as code. Newlines survive the
 * blanking, so tokenize can still count lines. sourceFiles and readSource supply the text from
 * disk, and listed prints the findings.
 */
#include "tests/conventions/SourceText.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace conventions {

// Adds to both sets without clearing them: exempt gets the lines where a marked comment starts,
// commentLines those that hold nothing but a // comment.
std::string blankSource(std::string_view src, std::string_view marker, std::set<int>& exempt,
                        std::set<int>& commentLines) {
    std::string out(src);
    size_t i = 0;
    int line = 1;
    // Stays true through leading spaces, so an indented # still opens a directive and an indented
    // // still makes a comment line.
    bool lineStart = true;
    auto noteMarker = [&](size_t from, size_t to, int at) {
        std::string_view c = src.substr(from, to - from);
        if (marker.empty()) return;
        size_t m = c.find(marker);
        if (m == std::string_view::npos) return;
        // The marker counts only with a letter or digit after it in the same comment, so a bare
        // marker exempts nothing.
        std::string_view reason = c.substr(m + marker.size());
        if (std::any_of(reason.begin(), reason.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); }))
            exempt.insert(at);
    };
    auto wipe = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < src.size()) {
        char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (lineStart && c == '#') {
            size_t j = i;
            // A newline after a backslash doesn't end the directive, so a macro of several lines
            // is blanked whole. The newline that does end it is left for the main loop to count.
            while (j < src.size() && !(src[j] == '\n' && src[j - 1] != '\\')) {
                if (src[j] == '\n') ++line;
                ++j;
            }
            wipe(i, j);
            i = j;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            size_t j = src.find('\n', i);
            if (j == std::string_view::npos) j = src.size();
            if (lineStart) commentLines.insert(line);
            noteMarker(i, j, line);
            wipe(i, j);
            i = j;
            continue;
        }
        lineStart = false;
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            size_t j = src.find("*/", i + 2);
            j = j == std::string_view::npos ? src.size() : j + 2;
            noteMarker(i, j, line);
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + j, '\n'));
            wipe(i, j);
            i = j;
            continue;
        }
        if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
            (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_') || src[i - 1] == 'u' ||
             src[i - 1] == '8' || src[i - 1] == 'U' || src[i - 1] == 'L')) {
            size_t open = src.find('(', i + 2);
            // R"x(a)"b)x" ends at )x" and not at the quote after a: the text between the first
            // quote and the bracket is part of the closing mark.
            std::string delim = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
            size_t j = src.find(delim, open);
            j = j == std::string_view::npos ? src.size() : j + delim.size();
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + j, '\n'));
            wipe(i, j);
            i = j;
            continue;
        }
        // An apostrophe after a hex digit is taken as a digit separator, as in 1'000 or 0xFF'FF,
        // and opens no literal.
        if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1]))))) {
            size_t j = i + 1;
            while (j < src.size() && src[j] != c && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
            wipe(i, j + 1);
            i = j + 1;
            continue;
        }
        ++i;
    }
    return out;
}

std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> out;
    int line = 1;
    for (size_t i = 0; i < s.size();) {
        char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '\'')) ++j;
            out.push_back({s.substr(i, j - i), line});
            i = j;
        } else if ((c == ':' || c == '&') && i + 1 < s.size() && s[i + 1] == c) {
            // Pairs stay whole so that a lone : can mark a base list or an initialiser list. For
            // the same reason -> is one token below, or its > would pass for the end of template
            // arguments, while >> comes out as two tokens, each closing one level.
            out.push_back({std::string(2, c), line});
            i += 2;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '>') {
            out.push_back({"->", line});
            i += 2;
        } else {
            out.push_back({std::string(1, c), line});
            ++i;
        }
    }
    return out;
}

std::vector<std::filesystem::path> sourceFiles(const std::filesystem::path& root, const std::vector<std::string>& dirs) {
    std::vector<std::filesystem::path> all;
    for (const std::string& dir : dirs) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".hpp" || ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
        // The directory iterator gives no set order; sorting keeps the order of the findings the
        // same from run to run.
        std::sort(files.begin(), files.end());
        all.insert(all.end(), files.begin(), files.end());
    }
    return all;
}

std::string listed(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += f.file + ":" + std::to_string(f.line) + ": " + f.text + "\n";
    return out;
}

// A file that is empty or can't be opened gives an empty string, not an exception.
std::string readSource(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace conventions
