#pragma once
// The stored form of a local store's values: a tagged binary encoding that keeps every type
// the runtime kept (JSON would lose undefined, NaN, -0 and lone surrogates).
//
//   blob   := 'L' 'Q' version(0x01) value
//   value  := 'u' undefined | 'n' null | 't' true | 'f' false
//           | 'd' IEEE-754 double, 8 bytes little-endian (NaN, -0 and infinities exact)
//           | 's' text
//           | 'a' count value*          array
//           | 'o' count (text value)*   object, members in insertion order
//           | 'r' index                 an array or object written earlier in this blob,
//                                       numbered by first appearance (shared parts and cycles)
//   text   := count, then that many UTF-16 code units, 2 bytes little-endian each
//   count  := unsigned LEB128
//
// Functions are not stored: an object member holding one is left out, an array element
// holding one is stored as undefined (so the other indices keep their places).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Value.hpp"

namespace platform {

class StoreCodec {
public:
    // Containers nested deeper than this are refused both ways, so neither a deep value nor a
    // damaged blob can exhaust the stack.
    static constexpr size_t kMaxDepth = 1000;

    // RangeError when the value nests deeper than kMaxDepth.
    static std::string encode(const Value& value);
    // IOError when the blob is not a well-formed encoding (damaged, truncated, other version).
    static Value decode(std::string_view blob);
};

}  // namespace platform
