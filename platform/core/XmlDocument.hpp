#pragma once
// An XML document read with the runtime's tolerance for comments: a comment runs from
// "<!--" to the next "-->" whatever it holds ("--" and a second "<!--" included), outside
// CDATA sections. No DTD is read and no external entity is loaded; the five predefined
// entities and character references are decoded; white space characters in attribute values
// read as spaces. Malformed text throws Error (name "Error") whose message starts with
// kMalformedPrefix and holds the position, in code units of the text as given.
#include <memory>
#include <string_view>

#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"

namespace platform {

class XmlDocument {
public:
    static constexpr char16_t kMalformedPrefix[] = u"Malformed XML at position ";

    static XmlDocument parse(StringView text);
    static XmlDocument parse(std::string_view utf8);

    XmlElement root() const;

private:
    struct Storage;
    explicit XmlDocument(std::shared_ptr<Storage> storage) : m_storage(std::move(storage)) {}
    std::shared_ptr<Storage> m_storage;
};

}  // namespace platform
