/*
 * Reports declarations that leave mutable state behind, judging by tokens alone: no type is ever
 * resolved. scanSource blanks and tokenizes a text, then run() walks the tokens once, keeping on a
 * stack which kind of scope it is in and where the current statement began. Each statement goes
 * through judgeStatement, which picks the stretch to test, to judge, which appends to the
 * scanner's findings or returns silently. The line sets filled while blanking must be ready before
 * the walk, since judge looks exemptions up in them.
 */
#include "tests/conventions/StaticScanner.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "tests/conventions/SourceText.hpp"

namespace conventions {

namespace {

constexpr std::string_view kMarker = "static-exempt:";

// Class scope reports only static or thread_local members, Namespace scope any variable, and Other
// (function bodies, initializers) only static or thread_local locals.
enum class Scope { Namespace, Class, Other };

bool isSpecifier(const std::string& t) {
    return t == "static" || t == "inline" || t == "const" || t == "constexpr" || t == "constinit" ||
           t == "thread_local" || t == "volatile" || t == "extern";
}

// A statement that opens with one of these words is not tested further. With "extern" here,
// `extern int x;` passes, as it only names a variable defined elsewhere.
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
                // Counts nested brackets so that `template <class A, B<C>>` ends at its own
                // closing bracket, leaving i on the first token of the declaration proper.
                if (toks[i].text == "<") ++depth;
                if (toks[i].text == ">" && --depth == 0) break;
            }
            ++i;
        }
        while (i + 1 < e && toks[i].text == "[" && toks[i + 1].text == "[") {
            while (i < e && toks[i].text != "]") ++i;
            // Steps over both closing brackets: in `[[maybe_unused]]` the inner loop stops at the
            // first of them.
            i += 2;
        }
        if (i >= e) return;
        const std::string& first = toks[i].text;
        if (kNotDeclarations.count(first)) return;
        // head gathers the declaration up to its initializer. A parenthesis outside a function
        // body is read as a parameter list, so the statement is dropped as a function.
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
                    // The initializer lies past the head, so the rest is searched here for "new":
                    // in `static Foo& f = *new Foo;` the reference owns a fresh object and counts
                    // as state.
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
            // Tested before the angle-bracket skip below, so ProcessFields also excuses a
            // declaration when it appears as a template argument.
            if (t == "ProcessFields" || t == "constexpr") return;
            if (angle > 0) continue;
            // Each further star resets the flag, because only a const after the last one fixes the
            // variable itself: `const char* const* p` can still be repointed and is reported.
            if (t == "*") star = true, constAfterStar = false;
            if (t == "&" || t == "&&") ref = true;
            if (t == "[") array = true;
            if (t == "const") (star ? constAfterStar : constBeforeStar) = true;
            if (!isSpecifier(t) && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')) ++names;
        }
        // A variable needs at least a type and a name. `static int n` counts two, since specifiers
        // are left out; a lone word such as `n` counts one and is no declaration.
        if (names < 2) return;
        if (ref && !hasNew) return;
        if (!star && constBeforeStar) return;
        if (star && constBeforeStar && (constAfterStar || array)) return;
        // The marker on the declaration's line or in the comment right above it.
        int line = toks[i].line;
        if (exempt.count(line)) return;
        // Climbs through an unbroken run of comment-only lines, so a reason spanning several lines
        // works wherever its marker stands. A line of code or a blank line ends the climb.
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
            // Inside parentheses or template arguments the word would belong to something else,
            // such as a lambda body passed to a call.
            if (paren == 0 && angle == 0 && (t == "static" || t == "thread_local")) {
                size_t s = j;
                while (s > b && isSpecifier(toks[s - 1].text)) --s;
                // Starting at the specifiers keeps `inline static int n` whole, yet leaves out an
                // access label, since the backward walk stops at the colon of `public:`.
                judge(s, e, scope == Scope::Other);
                sawStatic = true;
                break;
            }
        }
        if (!sawStatic && scope == Scope::Namespace) judge(b, e, false);
        return found.size() > before;
    }

    // Splits the tokens into statements at semicolons and braces. An opening brace saves the outer
    // state in a frame and its closing brace restores it, so nested scopes are handled without
    // recursion.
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
                // Literals are blanked beforehand, so `extern "C" {` arrives as a lone `extern`
                // and its contents are still namespace scope.
                if (hasNamespace || (onlyExtern && i > stmtBegin)) inner = Scope::Namespace;
                else if (hasClass && !hasParen && !hasAssign) inner = Scope::Class;
                bool variable = false;
                if (!judged && inner == Scope::Other && i > stmtBegin) variable = judgeStatement(stmtBegin, i, scope);
                // A brace that is an initializer or sits inside a call does not end its statement:
                // `const int n{3};` runs on to the semicolon. In function bodies `else {` and `do
                // {` look alike but do end, hence the scope test.
                bool keep = paren > 0 || hasAssign || variable ||
                            (inner == Scope::Other && !hasParen && scope != Scope::Other && i > stmtBegin);
                stack.push_back({scope, stmtBegin, paren, true, keep});
                scope = inner;
                stmtBegin = i + 1;
                paren = 0;
                judged = false;
            } else if (t == "}") {
                // An unmatched closing brace is ignored, so there is never a pop from an empty
                // stack.
                if (stack.empty()) continue;
                Frame f = stack.back();
                stack.pop_back();
                scope = f.scope;
                if (f.keep) {
                    stmtBegin = f.stmtBegin;
                    paren = f.paren;
                    // The head was dealt with at the opening brace, so the semicolon that follows
                    // must not report it a second time.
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
    s.toks = tokenize(blankSource(source, kMarker, s.exempt, s.commentLines));
    s.run();
    return s.found;
}

std::vector<StaticFinding> scanTree(const std::filesystem::path& root, const std::vector<std::string>& dirs) {
    std::vector<StaticFinding> all;
    for (const auto& path : sourceFiles(root, dirs)) {
        // Comparing the stem covers the owner's header and source alike, but only in a directory
        // named core.
        if (path.stem() == "ProcessState" && path.parent_path().filename() == "core") continue;
        auto found = scanSource(readSource(path), std::filesystem::relative(path, root).string());
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

}  // namespace conventions
