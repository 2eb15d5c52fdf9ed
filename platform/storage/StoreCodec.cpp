/*
 * Turns a Value tree into bytes and back with two mirrored recursive walkers, one appending to a
 * string and one reading a view by position. Both number arrays and objects in the order they are
 * first met, before their children, and that shared numbering lets a repeated or cyclic container
 * be written as an index. A change to one walker's order, tags or counting therefore needs the
 * same change in the other. Each walker holds the state of a single value, so every call makes a
 * new one.
 */
#include "platform/storage/StoreCodec.hpp"

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/core/Error.hpp"

namespace platform {

namespace {

constexpr char kMagic0 = 'L';
constexpr char kMagic1 = 'Q';
constexpr unsigned char kVersion = 1;

class Encoder {
public:
    explicit Encoder(std::string& out) : m_out(out) {}

    void value(const Value& v, size_t depth) {
        switch (v.type()) {
        case Value::Type::Undefined:
        case Value::Type::Function: m_out.push_back('u'); return;
        case Value::Type::Null: m_out.push_back('n'); return;
        case Value::Type::Boolean: m_out.push_back(v.asBoolean() ? 't' : 'f'); return;
        case Value::Type::Number: number(v.asNumber()); return;
        case Value::Type::String:
            m_out.push_back('s');
            text(v.asString());
            return;
        case Value::Type::Array:
        case Value::Type::Object: container(v, depth); return;
        }
    }

private:
    std::string& m_out;
    std::unordered_map<const void*, uint64_t> m_seen;

    // Seven bits go out per byte, lowest first, with the top bit set while more follow: 300
    // becomes 0xAC 0x02. The loop tests at its end so that zero still writes one byte.
    void count(uint64_t n) {
        do {
            unsigned char b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            m_out.push_back(static_cast<char>(b));
        } while (n);
    }

    void number(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        m_out.push_back('d');
        for (int i = 0; i < 8; ++i) m_out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }

    void text(StringView s) {
        count(s.size());
        for (char16_t c : s) {
            m_out.push_back(static_cast<char>(c & 0xff));
            m_out.push_back(static_cast<char>(c >> 8));
        }
    }

    void container(const Value& v, size_t depth) {
        // The index is the map's size before insertion, so the first container gets 0. Registering
        // it before its children are walked makes a cycle end here as a reference: an array
        // holding one empty array twice gives 'a' 2, 'a' 0, 'r' 1.
        auto [it, fresh] = m_seen.emplace(v.identity(), m_seen.size());
        if (!fresh) {
            m_out.push_back('r');
            count(it->second);
            return;
        }
        // Checked after the lookup, because a reference does not recurse. The outermost container
        // has depth 0, so 1000 levels pass and the next one throws.
        if (depth >= StoreCodec::kMaxDepth)
            throw RangeError(u"The value is nested too deeply to be stored.");
        if (v.isArray()) {
            const ValueArray& items = v.asArray();
            m_out.push_back('a');
            count(items.size());
            for (const Value& item : items) value(item, depth + 1);
            return;
        }
        const auto& members = v.asObject().members();
        uint64_t stored = 0;
        // The count precedes the members in the output, so a first pass works it out; it must
        // match what the loop below writes.
        for (const auto& m : members) stored += m.second.isFunction() ? 0 : 1;
        m_out.push_back('o');
        count(stored);
        for (const auto& [key, member] : members) {
            if (member.isFunction()) continue;
            text(key);
            value(member, depth + 1);
        }
    }
};

class Decoder {
public:
    explicit Decoder(std::string_view in) : m_in(in) {}

    Value document() {
        if (m_in.size() < 3 || m_in[0] != kMagic0 || m_in[1] != kMagic1)
            fail(u"not a stored value");
        if (static_cast<unsigned char>(m_in[2]) != kVersion) fail(u"unknown format version");
        m_pos = 3;
        Value v = value(0);
        if (m_pos != m_in.size()) fail(u"trailing bytes");
        return v;
    }

    // After a failure: empty what was built, so that a partial cycle does not outlive it.
    void abandon() {
        for (const Value& c : m_containers) {
            if (c.isArray())
                c.asArray().clear();
            else
                c.asObject().clear();
        }
    }

private:
    std::string_view m_in;
    size_t m_pos = 0;
    std::vector<Value> m_containers;

    [[noreturn]] static void fail(StringView why) {
        throw IOError(u"The stored data is damaged (" + String(why) + u").");
    }

    size_t remaining() const { return m_in.size() - m_pos; }

    unsigned char byte() {
        if (m_pos >= m_in.size()) fail(u"truncated");
        return static_cast<unsigned char>(m_in[m_pos++]);
    }

    uint64_t count() {
        uint64_t n = 0;
        // At most ten bytes are read, at shifts 0 to 63, so a run of continuation bytes ends in an
        // error instead of shifting past 64 bits.
        for (int shift = 0; shift < 64; shift += 7) {
            unsigned char b = byte();
            n |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return n;
        }
        fail(u"bad count");
    }

    String text() {
        uint64_t n = count();
        // Dividing what remains avoids the overflow that doubling n could cause. The test comes
        // before the allocation, so a damaged count cannot ask for more characters than the blob
        // has bytes for.
        if (n > remaining() / 2) fail(u"truncated text");
        String s(static_cast<size_t>(n), u'\0');
        for (auto& c : s) {
            unsigned lo = byte();
            unsigned hi = byte();
            c = static_cast<char16_t>(lo | (hi << 8));
        }
        return s;
    }

    Value value(size_t depth) {
        switch (byte()) {
        case 'u': return Value();
        case 'n': return Value(nullptr);
        case 't': return Value(true);
        case 'f': return Value(false);
        case 'd': {
            if (remaining() < 8) fail(u"truncated number");
            uint64_t bits = 0;
            for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(byte()) << (8 * i);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return Value(d);
        }
        case 's': return Value(text());
        case 'r': {
            uint64_t i = count();
            // Only containers already begun have an index, so a forward reference is refused; one
            // to an enclosing container is allowed, which is how cycles come back.
            if (i >= m_containers.size()) fail(u"bad reference");
            return m_containers[static_cast<size_t>(i)];
        }
        case 'a': {
            if (depth >= StoreCodec::kMaxDepth) fail(u"nested too deeply");
            uint64_t n = count();
            if (n > remaining()) fail(u"truncated array");  // every item takes a byte at least
            Value arr = Value::array();
            // Registered before its items are read, to match the encoder's numbering and to let an
            // item refer back to this array. abandon() clears what is listed here.
            m_containers.push_back(arr);
            ValueArray& items = arr.asArray();
            items.reserve(static_cast<size_t>(n));
            for (uint64_t i = 0; i < n; ++i) items.push_back(value(depth + 1));
            return arr;
        }
        case 'o': {
            if (depth >= StoreCodec::kMaxDepth) fail(u"nested too deeply");
            uint64_t n = count();
            if (n > remaining() / 2) fail(u"truncated object");  // a key count and a tag
            Value obj = Value::object();
            m_containers.push_back(obj);
            ValueObject& members = obj.asObject();
            members.reserve(static_cast<size_t>(n));
            for (uint64_t i = 0; i < n; ++i) {
                String key = text();
                members.set(key, value(depth + 1));
            }
            return obj;
        }
        default: fail(u"unknown tag");
        }
    }
};

}  // namespace

std::string StoreCodec::encode(const Value& value) {
    std::string out{kMagic0, kMagic1, static_cast<char>(kVersion)};
    Encoder(out).value(value, 0);
    return out;
}

Value StoreCodec::decode(std::string_view blob) {
    // Declared outside the try block so that the handler can still reach the containers built so
    // far.
    Decoder decoder(blob);
    try {
        return decoder.document();
    } catch (...) {
        decoder.abandon();
        throw;
    }
}

}  // namespace platform
