/*
 * Stores the host's text variables and callbacks under their names, and resolves those names when
 * the tutorial engine asks. replaceText collects the token positions through findTokens, then
 * builds the result from the untouched stretches between them and the stored values.
 * invokeFunction looks a callback up and turns whatever it throws into a TutorialFunctionMismatch.
 * Both lookups treat an entry with no value or an empty function like an absent one, so entries
 * must be filed before the text or step that uses them.
 */
#include "pimora/pimoraTutorialModule/external/TutorialExternalizer.hpp"

#include <exception>

#include "pimora/pimoraTutorialModule/external/error/TutorialFunctionMismatch.hpp"
#include "pimora/pimoraTutorialModule/external/error/TutorialVarMismatch.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

using platform::String;

const platform::ClassInfo& TutorialExternalizer::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraTutorialModule.external::TutorialExternalizer");
    return info;
}

namespace {

// The script runtime's \s.
bool isSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isLineTerminator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

struct Match {
    size_t start;
    size_t end;  // one past
};

// The end of a token whose "{" stands at `brace`, or npos.
size_t tokenEnd(const String& t, size_t brace) {
    // A closing brace followed by anything but white space belongs to the name, so "{a}b}" at the
    // end of a text names "a}b". The brace test precedes the line test, which lets a line break
    // follow a token but not stand inside it.
    for (size_t j = brace + 1; j < t.size(); ++j) {
        if (t[j] == u'}') {
            if (j + 1 == t.size()) return j + 1;
            if (isSpace(t[j + 1])) return j + 2;
        }
        if (isLineTerminator(t[j])) return String::npos;
    }
    return String::npos;
}

std::vector<Match> findTokens(const String& t) {
    std::vector<Match> found;
    size_t from = 0;
    while (from < t.size()) {
        bool matched = false;
        for (size_t i = from; i < t.size(); ++i) {
            // The start of the text is tried first because a token there has no white space before
            // it; elsewhere the match begins at the white space, one place before the brace.
            size_t end = String::npos;
            if (i == 0 && t[0] == u'{') end = tokenEnd(t, 0);
            if (end == String::npos && isSpace(t[i]) && i + 1 < t.size() && t[i + 1] == u'{') end = tokenEnd(t, i + 1);
            if (end != String::npos) {
                found.push_back({i, end});
                from = end;
                matched = true;
                break;
            }
        }
        if (!matched) break;
    }
    return found;
}

}  // namespace

void TutorialExternalizer::submitVariable(const String& key, const std::optional<String>& value) {
    m_variables[key] = value;
}

void TutorialExternalizer::submitFunction(const String& key, std::function<void()> function) {
    m_functions[key] = std::move(function);
}

String TutorialExternalizer::replaceText(const String& text) const {
    String result;
    size_t previousEnd = 0;
    for (Match m : findTokens(text)) {
        // In "Hi {name} there" the match is " {name} ", from 2 to 10. Trimming moves it to 3 and
        // 9, so both spaces stay in the text, and the name is left as "name".
        String name = text.substr(m.start, m.end - m.start);
        if (!name.empty() && name.front() == u' ') {
            ++m.start;
            name.erase(0, 1);
        }
        if (!name.empty() && name.front() == u'{') name.erase(0, 1);
        if (!name.empty() && name.back() == u' ') {
            --m.end;
            name.pop_back();
        }
        if (!name.empty() && name.back() == u'}') name.pop_back();
        auto it = m_variables.find(name);
        if (it == m_variables.end() || !it->second)
            throw TutorialVarMismatch(u"Variable named '" + name + u"' is not defined.");
        result += text.substr(previousEnd, m.start - previousEnd);
        result += *it->second;
        previousEnd = m.end;
    }
    result += text.substr(previousEnd);
    return result;
}

void TutorialExternalizer::invokeFunction(const String& key) const {
    auto it = m_functions.find(key);
    if (it == m_functions.end() || !it->second)
        throw TutorialFunctionMismatch(u"Function named '" + key + u"' is not defined.");
    // The copy keeps the callback alive while it runs, even if it files another function under the
    // same key or causes destroy to clear the map.
    const std::function<void()> function = it->second;
    String info;
    try {
        function();
        return;
    } catch (const platform::Error& e) {
        info = e.message;
    } catch (const std::exception& e) {
        info = platform::fromUtf8(e.what());
    } catch (...) {
    }
    throw TutorialFunctionMismatch(u"Function named '" + key +
                                   u"' is not a function or cant be called. Make sure functions recieve no arguments. "
                                   u"Additional Info: " +
                                   info);
}

void TutorialExternalizer::destroy() {
    m_variables.clear();
    m_functions.clear();
}

}  // namespace pimora
