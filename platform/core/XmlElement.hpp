#pragma once
// One element of a parsed XML document. A handle: copies refer to the same element, and
// every handle keeps its document alive. A default-constructed handle is null; its queries
// give empty answers (no name, no children, "" for every attribute).
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/String.hpp"

namespace pugi {
struct xml_node_struct;
}

namespace platform {

class XmlDocument;

class XmlElement {
public:
    XmlElement() = default;

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }

    String name() const;       // as written, prefix included ("ns:item")
    String localName() const;  // without the prefix ("item")

    // Attributes by the name as written; a missing one reads as "".
    String attribute(StringView name) const;
    bool hasAttribute(StringView name) const;
    std::vector<std::pair<String, String>> attributes() const;  // in document order

    // The element's own character data: its text and CDATA children joined, in order
    // (comments removed; the text of child elements is not included).
    String text() const;

    // Child elements in document order; by local name when a name is given.
    std::vector<XmlElement> children() const;
    std::vector<XmlElement> children(StringView localName) const;
    XmlElement child(StringView localName) const;  // the first match, or null
    XmlElement parent() const;  // null for the root element
    XmlElement root() const;    // the document's root element

    // The element and its content written back as XML text (no declaration).
    String toXmlString() const;

    bool sameElement(const XmlElement& other) const { return m_node == other.m_node; }

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const void> owner, pugi::xml_node_struct* node)
        : m_owner(std::move(owner)), m_node(node) {}
    XmlElement wrap(pugi::xml_node_struct* node) const { return node ? XmlElement(m_owner, node) : XmlElement(); }

    std::shared_ptr<const void> m_owner;  // the document's storage
    pugi::xml_node_struct* m_node = nullptr;
};

}  // namespace platform
