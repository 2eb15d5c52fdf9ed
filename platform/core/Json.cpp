#include "platform/core/Json.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"

namespace platform {

namespace {

// Builds Values straight from the parser's events. Open containers collect their items on
// two shared scratch stacks and are sized exactly when they close, so a parse allocates
// each container once; nesting costs heap, not call stack.
class ValueBuilder {
public:
    using json = nlohmann::json;

    ValueBuilder() {
        m_frames.reserve(32);
        m_items.reserve(256);
        m_members.reserve(256);
    }

    bool null() { return add(Value(nullptr)); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(json::number_integer_t v) { return add(Value(static_cast<double>(v))); }
    bool number_unsigned(json::number_unsigned_t v) { return add(Value(static_cast<double>(v))); }
    bool number_float(json::number_float_t v, const std::string&) { return add(Value(v)); }
    bool string(std::string& s) { return add(stringValue(s)); }
    bool binary(json::binary_t&) { return fail("binary values are not JSON"); }

    bool start_object(std::size_t) {
        if (!enter()) return false;
        m_frames.push_back(Frame{true, m_members.size()});
        return true;
    }
    bool key(std::string& k) {
        m_members.emplace_back(fromUtf8(k), Value());
        return true;
    }
    bool end_object() {
        const size_t start = m_frames.back().start;
        m_frames.pop_back();
        Value obj = Value::object();
        ValueObject& o = obj.asObject();
        o.reserve(m_members.size() - start);
        for (size_t i = start; i < m_members.size(); ++i)
            o.put(std::move(m_members[i].first), std::move(m_members[i].second));
        m_members.resize(start);
        return add(std::move(obj));
    }
    bool start_array(std::size_t) {
        if (!enter()) return false;
        m_frames.push_back(Frame{false, m_items.size()});
        return true;
    }
    bool end_array() {
        const size_t start = m_frames.back().start;
        m_frames.pop_back();
        ValueArray items(std::make_move_iterator(m_items.begin() + static_cast<long>(start)),
                         std::make_move_iterator(m_items.end()));
        m_items.resize(start);
        return add(Value::array(std::move(items)));
    }

    bool parse_error(std::size_t position, const std::string& lastRead, const nlohmann::detail::exception& ex) {
        if (m_error.empty()) {
            // The parser counts the offending character as read; report where it starts.
            m_errorAt = position > 0 ? position - 1 : 0;
            m_error = describe(ex.what(), lastRead);
        }
        return false;
    }

    Value take() { return std::move(m_root); }
    bool failed() const { return !m_error.empty(); }
    size_t errorAt() const { return m_errorAt; }
    const std::string& error() const { return m_error; }

private:
    struct Frame {
        bool object;
        size_t start;  // first item or member of this container on its scratch stack
    };

    bool add(Value v) {
        if (m_frames.empty())
            m_root = std::move(v);
        else if (m_frames.back().object)
            m_members.back().second = std::move(v);
        else
            m_items.push_back(std::move(v));
        return true;
    }

    // Replies repeat short texts (types, flags, common words); texts are immutable, so
    // equal short ones share one String through a small direct-mapped cache.
    Value stringValue(const std::string& s) {
        if (s.size() > kCachedLength) return Value(fromUtf8(s));
        uint64_t h = 1469598103934665603ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        CacheSlot& slot = m_cache[(h ^ (h >> 32)) % kCacheSlots];
        if (!slot.value.isString() || slot.bytes != s) {
            slot.bytes = s;
            slot.value = Value(fromUtf8(s));
        }
        return slot.value;
    }

    bool enter() {
        if (static_cast<int>(m_frames.size()) >= kMaxJsonDepth)
            return fail("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    }

    bool fail(std::string why) {
        if (m_error.empty()) {
            m_error = std::move(why);
            m_errorAt = static_cast<size_t>(-1);
        }
        return false;
    }

    // The library's text is "[json.exception...] parse error at line L, column C: reason",
    // where the reason may quote what was read ("; last read: '...'"). Positions are reported
    // by the caller in code units and the text read is the reply's payload (messages reach
    // logs), so only the fixed reason is kept.
    static std::string describe(const std::string& what, const std::string& lastRead) {
        size_t col = what.find("column ");
        size_t colon = col == std::string::npos ? std::string::npos : what.find(": ", col);
        std::string reason;
        if (colon != std::string::npos) {
            reason = what.substr(colon + 2);
        } else {
            size_t bracket = what.find("] ");
            reason = bracket == std::string::npos ? what : what.substr(bracket + 2);
        }
        const std::string quoted = "; last read: '" + lastRead + "'";
        if (size_t q = reason.find(quoted); q != std::string::npos) reason.erase(q, quoted.size());
        else if (size_t l = reason.find("; last read"); l != std::string::npos) reason.erase(l);
        return reason;
    }

    static constexpr size_t kCachedLength = 24;
    static constexpr size_t kCacheSlots = 256;
    struct CacheSlot {
        std::string bytes;
        Value value;
    };

    std::vector<Frame> m_frames;
    std::vector<Value> m_items;
    std::vector<std::pair<String, Value>> m_members;
    CacheSlot m_cache[kCacheSlots];
    Value m_root;
    std::string m_error;
    size_t m_errorAt = 0;
};

// The position in code units of the text as given of a byte offset into its UTF-8 form.
size_t unitsBefore(std::string_view utf8, size_t at, size_t reportedLength) {
    return std::min(fromUtf8(utf8.substr(0, std::min(at, utf8.size()))).size(), reportedLength);
}

Value parseUtf8(std::string_view utf8, size_t reportedLength) {
    // The library reads a NUL as the end of the input and would accept whatever follows it.
    if (size_t nul = utf8.find('\0'); nul != std::string_view::npos)
        throw SyntaxError(u"JSON parse error at position " +
                          Number::toString(static_cast<double>(unitsBefore(utf8, nul, reportedLength))) +
                          u": NUL character in the text");
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(utf8.data(), utf8.data() + utf8.size(), &builder,
                                       nlohmann::json::input_format_t::json, true, false);
    } catch (const Error&) {
        throw;
    } catch (const std::exception&) {
        // The library reports through parse_error; anything thrown instead is still bad input.
        throw SyntaxError(u"JSON parse error: the text could not be read");
    }
    if (ok && !builder.failed()) return builder.take();
    size_t at = builder.errorAt();
    // A depth refusal is reported at the end of what was read; the builder does not see the
    // parser's position, so it is found from the nesting in the text.
    if (at == static_cast<size_t>(-1)) {
        int depth = 0;
        bool inString = false, escaped = false;
        at = utf8.size();
        for (size_t i = 0; i < utf8.size(); ++i) {
            char c = utf8[i];
            if (inString) {
                if (escaped) escaped = false;
                else if (c == '\\') escaped = true;
                else if (c == '"') inString = false;
                continue;
            }
            if (c == '"') inString = true;
            else if (c == '{' || c == '[') {
                if (++depth > kMaxJsonDepth) {
                    at = i;
                    break;
                }
            } else if (c == '}' || c == ']') {
                --depth;
            }
        }
    }
    // The position in code units of the text as given (only on this failure path: it decodes).
    size_t units = unitsBefore(utf8, at, reportedLength);
    String message = u"JSON parse error at position " + Number::toString(static_cast<double>(units));
    if (!builder.error().empty()) message += u": " + fromUtf8(builder.error());
    throw SyntaxError(std::move(message));
}

class Stringifier {
public:
    Stringifier(StringView indent, LoneSurrogates lone) : m_gap(indent.substr(0, 10)), m_lone(lone) {
        m_out.reserve(256);
    }

    // false when the value writes nothing (undefined, functions).
    bool write(const Value& v) {
        switch (v.type()) {
        case Value::Type::Undefined:
        case Value::Type::Function: return false;
        case Value::Type::Null: m_out.append(u"null"); return true;
        case Value::Type::Boolean: m_out.append(v.asBoolean() ? u"true" : u"false"); return true;
        case Value::Type::Number: {
            double d = v.asNumber();
            if (std::isfinite(d)) appendAscii(Number::toAscii(d));
            else m_out.append(u"null");
            return true;
        }
        case Value::Type::String: quote(v.asString()); return true;
        case Value::Type::Array: writeArray(v); return true;
        case Value::Type::Object: writeObject(v); return true;
        }
        return false;
    }

    String take() { return std::move(m_out); }

private:
    void appendAscii(const std::string& s) { m_out.append(s.begin(), s.end()); }

    void quote(StringView s) {
        static constexpr char16_t hex[] = u"0123456789abcdef";
        m_out.push_back(u'"');
        const size_t n = s.size();
        size_t run = 0;  // start of the stretch copied as it is
        auto escape = [&](size_t i, StringView with) {
            m_out.append(s.substr(run, i - run));
            m_out.append(with);
            run = i + 1;
        };
        for (size_t i = 0; i < n; ++i) {
            char16_t c = s[i];
            if (c >= 0x20 && c != u'"' && c != u'\\' && (c < 0xD800 || c > 0xDFFF)) continue;
            switch (c) {
            case u'"': escape(i, u"\\\""); continue;
            case u'\\': escape(i, u"\\\\"); continue;
            case u'\b': escape(i, u"\\b"); continue;
            case u'\f': escape(i, u"\\f"); continue;
            case u'\n': escape(i, u"\\n"); continue;
            case u'\r': escape(i, u"\\r"); continue;
            case u'\t': escape(i, u"\\t"); continue;
            default: break;
            }
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                ++i;  // a well-formed pair stays as it is
                continue;
            }
            if (m_lone == LoneSurrogates::replace && c >= 0xD800 && c <= 0xDFFF) {
                escape(i, u"\uFFFD");
                continue;
            }
            char16_t u[6] = {u'\\', u'u', hex[c >> 12], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF], hex[c & 0xF]};
            escape(i, StringView(u, 6));
        }
        m_out.append(s.substr(run));
        m_out.push_back(u'"');
    }

    void enter(const Value& v) {
        const void* id = v.identity();
        for (const void* p : m_stack)
            if (p == id) throw TypeError(u"A cyclic structure cannot be written as JSON");
        if (static_cast<int>(m_stack.size()) >= kMaxJsonDepth)
            throw RangeError(u"JSON nesting deeper than " + Number::toString(kMaxJsonDepth) + u" levels");
        m_stack.push_back(id);
        m_indent.append(m_gap);
    }

    void leave() {
        m_stack.pop_back();
        m_indent.resize(m_indent.size() - m_gap.size());
    }

    void newline() {
        if (m_gap.empty()) return;
        m_out.push_back(u'\n');
        m_out.append(m_indent);
    }

    void writeArray(const Value& v) {
        const ValueArray& a = v.asArray();
        if (a.empty()) {
            m_out.append(u"[]");
            return;
        }
        enter(v);
        m_out.push_back(u'[');
        for (size_t i = 0; i < a.size(); ++i) {
            if (i) m_out.push_back(u',');
            newline();
            if (!write(a[i])) m_out.append(u"null");
        }
        leave();
        newline();
        m_out.push_back(u']');
    }

    void writeObject(const Value& v) {
        const ValueObject& o = v.asObject();
        enter(v);
        m_out.push_back(u'{');
        bool any = false;
        for (const auto& [key, member] : o.members()) {
            if (member.isUndefined() || member.isFunction()) continue;
            if (any) m_out.push_back(u',');
            any = true;
            newline();
            quote(key);
            m_out.push_back(u':');
            if (!m_gap.empty()) m_out.push_back(u' ');
            write(member);
        }
        leave();
        if (any) newline();
        m_out.push_back(u'}');
    }

    StringView m_gap;
    LoneSurrogates m_lone;
    String m_indent;
    String m_out;
    std::vector<const void*> m_stack;
};

}  // namespace

Value parseJson(std::string_view utf8) { return parseUtf8(utf8, utf8.size()); }

Value parseJson(StringView text) {
    std::string utf8 = toUtf8(text);
    return parseUtf8(utf8, text.size());
}

String stringifyJson(const Value& value, StringView indent, LoneSurrogates lone) {
    Stringifier s(indent, lone);
    s.write(value);
    return s.take();
}

}  // namespace platform
