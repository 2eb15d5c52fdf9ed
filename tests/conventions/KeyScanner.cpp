/*
 * Follows a pass-key through token streams, without parsing C++ in full, and reports the uses that
 * hand it to something other than a base or another constructor of the class. scanKeys tokenizes
 * the sources and merges their classes into one map of direct bases, and only then runs a FileScan
 * over each, because a constructor may stand in a file read before its class. FileScan::run finds
 * the key's name and the bracket around it; checkParameter then reads the initialisers and the
 * body. Positions are token indexes, with toks.size() for not found.
 */
#include "tests/conventions/KeyScanner.hpp"

#include <cctype>
#include <map>
#include <set>

namespace conventions {

namespace {

constexpr std::string_view kKey = "MakeKey";

using Tokens = std::vector<Token>;
using Bases = std::map<std::string, std::set<std::string>, std::less<>>;

bool isName(const std::string& t) { return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_'); }

// Angle brackets are left out, since < may also be a comparison; the loops that read types count
// them on their own.
bool opens(const std::string& t) { return t == "(" || t == "{" || t == "["; }
bool closes(const std::string& t) { return t == ")" || t == "}" || t == "]"; }

// The index of the bracket that closes the one at `open` (or the end).
size_t matching(const Tokens& toks, size_t open) {
    // The kinds of bracket are counted together, so balanced code is assumed. toks[open] has to be
    // an opening bracket: it brings the depth to 1, and the bracket that brings it back to 0 is
    // the match.
    int depth = 0;
    for (size_t i = open; i < toks.size(); ++i) {
        if (opens(toks[i].text)) ++depth;
        if (closes(toks[i].text) && --depth == 0) return i;
    }
    return toks.size();
}

// The name a type or initialiser goes by: its last identifier outside template arguments
// ("platform::Sprite" and "Sheet<Frame>" give "Sprite" and "Sheet").
std::string shortName(const Tokens& toks, size_t b, size_t e) {
    std::string name;
    int angle = 0;
    for (size_t i = b; i < e; ++i) {
        const std::string& t = toks[i].text;
        if (t == "<") ++angle;
        else if (t == ">" && angle > 0) --angle;
        else if (angle == 0 && isName(t) && t != "public" && t != "protected" && t != "private" && t != "virtual")
            name = t;
    }
    return name;
}

// Every class or struct defined in the tokens, with the short names of its direct bases.
void collectBases(const Tokens& toks, Bases& bases) {
    // The index moves on one token at a time, even after a definition, so classes nested in a body
    // get entries too.
    for (size_t i = 0; i + 1 < toks.size(); ++i) {
        if (toks[i].text != "class" && toks[i].text != "struct") continue;
        // Without this, enum class E : int would read as a class E with the base int.
        if (i > 0 && (toks[i - 1].text == "enum" || toks[i - 1].text == "friend")) continue;
        size_t j = i + 1;
        if (!isName(toks[j].text)) continue;
        std::string name = toks[j++].text;
        while (j + 1 < toks.size() && toks[j].text == "::" && isName(toks[j + 1].text)) {  // Outer::Inner
            name = toks[j + 1].text;
            j += 2;
        }
        if (j < toks.size() && toks[j].text == "final") ++j;
        if (j >= toks.size()) break;
        if (toks[j].text == "{") {
            // An entry with no bases still matters: it marks the name as a class, so its
            // constructor may take a key and delegate it.
            bases[name];
            continue;
        }
        if (toks[j].text != ":") continue;
        std::set<std::string>& of = bases[name];
        size_t part = j + 1;
        int angle = 0;
        for (size_t k = part; k < toks.size(); ++k) {
            const std::string& t = toks[k].text;
            if (t == "<") ++angle;
            if (t == ">" && angle > 0) --angle;
            // A comma inside template arguments splits nothing: Sheet<int, Frame>, public Shape
            // gives Sheet and Shape.
            if (angle == 0 && (t == "," || t == "{" || t == ";")) {
                if (std::string base = shortName(toks, part, k); !base.empty()) of.insert(base);
                part = k + 1;
                if (t != ",") break;
            }
        }
    }
}

struct Initialiser {
    std::string name;
    size_t open, close;  // its bracketed arguments
};

// It holds references only, so the tokens and the finished base map have to outlive it.
struct FileScan {
    const std::string& file;
    const Tokens& toks;
    const Bases& bases;
    std::vector<Finding>& found;

    void report(size_t at, std::string what) { found.push_back({file, toks[at].line, std::move(what)}); }

    // Whether the token at `use` is a whole argument of the initialiser, at its top level.
    bool wholeArgument(const Initialiser& init, size_t use) const {
        // In Sprite(pass(k)) the inner bracket leaves the depth at 1, so k is refused. In A(k, 3)
        // the depth is 0 and k stands between the opening bracket and a comma. The neighbours
        // matter too, as k.x is not the key as a whole argument.
        int depth = 0;
        for (size_t k = init.open + 1; k < use; ++k) {
            if (opens(toks[k].text)) ++depth;
            if (closes(toks[k].text)) --depth;
        }
        const std::string& before = toks[use - 1].text;
        const std::string& after = toks[use + 1].text;
        return depth == 0 && (use - 1 == init.open || before == ",") && (use + 1 == init.close || after == ",");
    }

    // The key parameter at toks[key] of the function whose parameter list opens at `open`.
    void checkParameter(size_t key, size_t open) {
        if (open == 0 || !isName(toks[open - 1].text)) {
            report(key, "a MakeKey parameter of something that is no constructor");
            return;
        }
        const std::string function = toks[open - 1].text;
        // In Card::Card( the tokens before the bracket are Card, :: and Card, and the two names
        // have to agree. The test on open keeps the index from running below 0.
        const bool qualified = open >= 3 && toks[open - 2].text == "::";
        const auto cls = bases.find(function);
        if (cls == bases.end() || (qualified && toks[open - 3].text != function)) {
            report(key, "a MakeKey handed to " + function + ", which is no constructor");
            return;
        }
        size_t p = key + 1;
        while (p < toks.size() && (toks[p].text == "&" || toks[p].text == "&&" || toks[p].text == "const")) ++p;
        if (p >= toks.size() || !isName(toks[p].text)) return;  // unnamed: nothing can use it
        const std::string param = toks[p].text;

        size_t k = matching(toks, open) + 1;
        while (k < toks.size() && (toks[k].text == "noexcept" || toks[k].text == "override")) ++k;
        if (k >= toks.size() || (toks[k].text != ":" && toks[k].text != "{")) return;  // a declaration
        std::vector<Initialiser> inits;
        if (toks[k].text == ":") {
            for (++k; k < toks.size();) {
                size_t nameBegin = k;
                // Brackets within template arguments, as in Base<decltype(x)>(k), must not be
                // taken for the start of the argument list.
                int angle = 0;
                while (k < toks.size() && !(angle == 0 && (toks[k].text == "(" || toks[k].text == "{"))) {
                    if (toks[k].text == "<") ++angle;
                    if (toks[k].text == ">" && angle > 0) --angle;
                    ++k;
                }
                if (k >= toks.size()) return;
                const size_t close = matching(toks, k);
                inits.push_back({shortName(toks, nameBegin, k), k, close});
                k = close + 1;
                // Only a comma leads to another initialiser, which tells the braces apart: in m{1}
                // {} the first pair is m's argument and the second is the body.
                if (k < toks.size() && toks[k].text == ",") {
                    ++k;
                    continue;
                }
                break;
            }
        }
        // An initialiser whose bracket never closes also leaves here, so wholeArgument can read
        // the token after a use without passing the end.
        if (k >= toks.size() || toks[k].text != "{") return;
        const size_t end = matching(toks, k);
        for (size_t use = matching(toks, open) + 1; use < end; ++use) {
            if (toks[use].text != param) continue;
            const Initialiser* in = nullptr;
            for (const Initialiser& init : inits)
                if (init.open < use && use < init.close) in = &init;
            if (in && wholeArgument(*in, use) && (in->name == function || cls->second.count(in->name))) continue;
            report(use, "the MakeKey of " + function + " handed to " +
                            (in ? in->name + ", which is no base of " + function + " or not as a whole argument"
                                : std::string("its body")));
        }
    }

    void run() {
        for (size_t i = 0; i < toks.size(); ++i) {
            if (toks[i].text != kKey) continue;
            if (i > 0 && (toks[i - 1].text == "class" || toks[i - 1].text == "struct")) continue;  // the key's own class
            if (i + 1 < toks.size() && (toks[i + 1].text == "(" || toks[i + 1].text == "{")) continue;  // making one
            // The bracket the key's name stands in: a parameter list, or none.
            size_t open = toks.size();
            int depth = 0;
            for (size_t k = i; k-- > 0;) {
                const std::string& t = toks[k].text;
                if (closes(t)) ++depth;
                // The depth drops at every opening bracket passed. One that pairs with a closing
                // bracket already seen only undoes its count, while one met at 0 encloses the key.
                // An enclosing brace means a field or a local, not a parameter.
                if (opens(t) && depth-- == 0) {
                    open = t == "(" ? k : toks.size();
                    break;
                }
                if (depth == 0 && t == ";") break;
            }
            if (open == toks.size())
                report(i, "a MakeKey kept outside a constructor's parameters");
            else
                checkParameter(i, open);
        }
    }
};

}  // namespace

std::vector<Finding> scanKeys(const std::vector<KeySource>& sources) {
    std::vector<Tokens> tokens;
    Bases bases;
    for (const KeySource& s : sources) {
        // Neither set is read afterwards, so a comment can't exempt a line from this rule.
        std::set<int> exempt, comments;
        tokens.push_back(tokenize(blankSource(s.text, {}, exempt, comments)));
        collectBases(tokens.back(), bases);
    }
    std::vector<Finding> found;
    for (size_t i = 0; i < sources.size(); ++i) FileScan{sources[i].file, tokens[i], bases, found}.run();
    return found;
}

std::vector<Finding> scanKeyTree(const std::filesystem::path& root, const std::vector<std::string>& dirs) {
    std::vector<KeySource> sources;
    for (const auto& path : sourceFiles(root, dirs))
        sources.push_back({std::filesystem::relative(path, root).string(), readSource(path)});
    return scanKeys(sources);
}

}  // namespace conventions
