#include "tests/conventions/StaticScanner.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace conventions {

namespace {

constexpr std::string_view kMarker = "static-exempt:";

struct Token {
    std::string text;
    int line;
};

// Comments, literals and preprocessor lines become blanks (line breaks kept); lines whose
// comment carries the marker with a reason are noted.
std::string blank(std::string_view src, std::set<int>& exempt, std::set<int>& commentLines) {
    std::string out(src);
    size_t i = 0;
    int line = 1;
    bool lineStart = true;
    auto noteMarker = [&](size_t from, size_t to, int at) {
        std::string_view c = src.substr(from, to - from);
        size_t m = c.find(kMarker);
        if (m == std::string_view::npos) return;
        std::string_view reason = c.substr(m + kMarker.size());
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
            std::string delim = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
            size_t j = src.find(delim, open);
            j = j == std::string_view::npos ? src.size() : j + delim.size();
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + j, '\n'));
            wipe(i, j);
            i = j;
            continue;
        }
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

enum class Scope { Namespace, Class, Other };

bool isSpecifier(const std::string& t) {
    return t == "static" || t == "inline" || t == "const" || t == "constexpr" || t == "constinit" ||
           t == "thread_local" || t == "volatile" || t == "extern";
}

const std::set<std::string, std::less<>> kNotDeclarations = {
    "using", "typedef", "friend", "namespace", "class", "struct", "union", "enum", "static_assert", "return",
    "public", "private", "protected", "case", "default", "goto", "break", "continue", "throw", "delete",
    "if", "for", "while", "switch", "do", "else", "try", "catch", "extern", "concept", "requires", "co_return"};

struct Scanner {
    std::vector<Token> toks;
    std::set<int> exempt;
    std::set<int> commentLines;  // lines that hold nothing but a comment
    std::string file;
    std::vector<StaticFinding> found;

    // The declaration in toks[b, e): mutable state or not. `local` allows `static T x(args)`.
    void judge(size_t b, size_t e, bool local) {
        if (b >= e) return;
        size_t i = b;
        if (toks[i].text == "template") {
            if (i + 1 >= e || toks[i + 1].text != "<") return;
            int depth = 0;
            for (++i; i < e; ++i) {
                if (toks[i].text == "<") ++depth;
                if (toks[i].text == ">" && --depth == 0) break;
            }
            ++i;
        }
        while (i + 1 < e && toks[i].text == "[" && toks[i + 1].text == "[") {
            while (i < e && toks[i].text != "]") ++i;
            i += 2;
        }
        if (i >= e) return;
        const std::string& first = toks[i].text;
        if (kNotDeclarations.count(first)) return;
        std::vector<std::string> head;
        int angle = 0;
        bool hasNew = false;
        for (size_t j = i; j < e; ++j) {
            const std::string& t = toks[j].text;
            if (t == "new") hasNew = true;
            if (t == "<") ++angle;
            if (t == ">" && angle > 0) --angle;
            if (angle == 0) {
                if (t == "operator" || t == "~") return;
                if (t == "(" && !local) return;
                if (t == "(" || t == "=" || t == "{") {
                    for (size_t k = j; k < e; ++k) hasNew = hasNew || toks[k].text == "new";
                    break;
                }
            }
            head.push_back(t);
        }
        size_t names = 0;
        bool constBeforeStar = false, constAfterStar = false, star = false, ref = false, array = false;
        angle = 0;
        for (const std::string& t : head) {
            if (t == "<") ++angle;
            if (t == ">" && angle > 0) --angle;
            if (t == "ProcessFields" || t == "constexpr") return;
            if (angle > 0) continue;
            if (t == "*") star = true, constAfterStar = false;
            if (t == "&" || t == "&&") ref = true;
            if (t == "[") array = true;
            if (t == "const") (star ? constAfterStar : constBeforeStar) = true;
            if (!isSpecifier(t) && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')) ++names;
        }
        if (names < 2) return;
        if (ref && !hasNew) return;
        if (!star && constBeforeStar) return;
        if (star && constBeforeStar && (constAfterStar || array)) return;
        // The marker on the declaration's line or in the comment right above it.
        int line = toks[i].line;
        if (exempt.count(line)) return;
        for (int above = line - 1; commentLines.count(above); --above)
            if (exempt.count(above)) return;
        std::string text;
        for (const std::string& t : head) text += (text.empty() ? "" : " ") + t;
        found.push_back({file, line, text});
    }

    // A statement toks[b, e) of a scope: its static declarations, and at namespace scope any
    // variable.
    bool judgeStatement(size_t b, size_t e, Scope scope) {
        size_t before = found.size();
        int paren = 0, angle = 0;
        bool sawStatic = false;
        for (size_t j = b; j < e; ++j) {
            const std::string& t = toks[j].text;
            if (t == "(") ++paren;
            if (t == ")") --paren;
            if (t == "<") ++angle;
            if (t == ">" && angle > 0) --angle;
            if (paren == 0 && angle == 0 && (t == "static" || t == "thread_local")) {
                size_t s = j;
                while (s > b && isSpecifier(toks[s - 1].text)) --s;
                judge(s, e, scope == Scope::Other);
                sawStatic = true;
                break;
            }
        }
        if (!sawStatic && scope == Scope::Namespace) judge(b, e, false);
        return found.size() > before;
    }

    void run() {
        struct Frame {
            Scope scope;
            size_t stmtBegin;
            int paren;
            bool judged;
            bool keep;  // the statement goes on after this brace closes
        };
        std::vector<Frame> stack;
        Scope scope = Scope::Namespace;
        size_t stmtBegin = 0;
        int paren = 0;
        bool judged = false;
        for (size_t i = 0; i < toks.size(); ++i) {
            const std::string& t = toks[i].text;
            if (t == "(") ++paren;
            else if (t == ")") --paren;
            else if (t == ";" && paren <= 0) {
                if (!judged) judgeStatement(stmtBegin, i, scope);
                stmtBegin = i + 1;
                paren = 0;
                judged = false;
            } else if (t == "{") {
                bool hasNamespace = false, hasClass = false, hasParen = false, hasAssign = false, onlyExtern = true;
                for (size_t k = stmtBegin; k < i; ++k) {
                    const std::string& s = toks[k].text;
                    hasNamespace |= s == "namespace";
                    hasClass |= s == "class" || s == "struct" || s == "union" || s == "enum";
                    hasParen |= s == "(";
                    hasAssign |= s == "=";
                    onlyExtern &= s == "extern";
                }
                Scope inner = Scope::Other;
                if (hasNamespace || (onlyExtern && i > stmtBegin)) inner = Scope::Namespace;
                else if (hasClass && !hasParen && !hasAssign) inner = Scope::Class;
                bool variable = false;
                if (!judged && inner == Scope::Other && i > stmtBegin) variable = judgeStatement(stmtBegin, i, scope);
                bool keep = paren > 0 || hasAssign || variable ||
                            (inner == Scope::Other && !hasParen && scope != Scope::Other && i > stmtBegin);
                stack.push_back({scope, stmtBegin, paren, true, keep});
                scope = inner;
                stmtBegin = i + 1;
                paren = 0;
                judged = false;
            } else if (t == "}") {
                if (stack.empty()) continue;
                Frame f = stack.back();
                stack.pop_back();
                scope = f.scope;
                if (f.keep) {
                    stmtBegin = f.stmtBegin;
                    paren = f.paren;
                    judged = true;
                } else {
                    stmtBegin = i + 1;
                    paren = 0;
                    judged = false;
                }
            }
        }
    }
};

}  // namespace

std::vector<StaticFinding> scanSource(std::string_view source, const std::string& file) {
    Scanner s;
    s.file = file;
    s.toks = tokenize(blank(source, s.exempt, s.commentLines));
    s.run();
    return s.found;
}

std::vector<StaticFinding> scanTree(const std::filesystem::path& root, const std::vector<std::string>& dirs) {
    std::vector<StaticFinding> all;
    for (const std::string& dir : dirs) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".hpp" || ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            if (path.stem() == "ProcessState" && path.parent_path().filename() == "core") continue;
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            auto found = scanSource(text.str(), std::filesystem::relative(path, root).string());
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

}  // namespace conventions
