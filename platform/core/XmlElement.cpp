/*
 * Answers queries on one XML element by wrapping the stored pointer in a short-lived pugixml node.
 * Names go in as UTF-8 and results come back as String. Handles to other elements are made by
 * wrap, which passes on the shared owner, so a child or parent handle stays valid after the handle
 * it came from is gone. Each query tests for the null handle before it touches the node.
 */
#include "platform/core/XmlElement.hpp"

#include <pugixml.hpp>
#include <cstring>
#include <sstream>

namespace platform {

namespace {

pugi::xml_node nodeOf(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

// Gives a pointer into the given string, not a copy, so it lasts as long as that string: "ns:item"
// gives "item", and "item" comes back unchanged.
const char* localPart(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

}  // namespace

String XmlElement::name() const { return m_node ? fromUtf8(nodeOf(m_node).name()) : String(); }

String XmlElement::localName() const { return m_node ? fromUtf8(localPart(nodeOf(m_node).name())) : String(); }

String XmlElement::attribute(StringView name) const {
    if (!m_node) return {};
    pugi::xml_attribute a = nodeOf(m_node).attribute(toUtf8(name).c_str());
    // An attribute present with an empty value gives the same result as a missing one;
    // hasAttribute tells them apart.
    return a ? fromUtf8(a.value()) : String();
}

bool XmlElement::hasAttribute(StringView name) const {
    return m_node && static_cast<bool>(nodeOf(m_node).attribute(toUtf8(name).c_str()));
}

std::vector<std::pair<String, String>> XmlElement::attributes() const {
    std::vector<std::pair<String, String>> out;
    if (!m_node) return out;
    for (pugi::xml_attribute a : nodeOf(m_node).attributes()) out.emplace_back(fromUtf8(a.name()), fromUtf8(a.value()));
    return out;
}

String XmlElement::text() const {
    String out;
    if (!m_node) return out;
    for (pugi::xml_node c : nodeOf(m_node).children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += fromUtf8(c.value());
    return out;
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    if (!m_node) return out;
    for (pugi::xml_node c : nodeOf(m_node).children())
        if (c.type() == pugi::node_element) out.push_back(wrap(c.internal_object()));
    return out;
}

std::vector<XmlElement> XmlElement::children(StringView localName) const {
    std::vector<XmlElement> out;
    if (!m_node) return out;
    const std::string want = toUtf8(localName);
    // Prefixes are ignored on the child's side only: "item" matches both "a:item" and "b:item",
    // while asking for "a:item" finds nothing, as a local part holds no colon.
    for (pugi::xml_node c : nodeOf(m_node).children())
        if (c.type() == pugi::node_element && want == localPart(c.name())) out.push_back(wrap(c.internal_object()));
    return out;
}

XmlElement XmlElement::child(StringView localName) const {
    if (!m_node) return {};
    const std::string want = toUtf8(localName);
    for (pugi::xml_node c : nodeOf(m_node).children())
        if (c.type() == pugi::node_element && want == localPart(c.name())) return wrap(c.internal_object());
    return {};
}

XmlElement XmlElement::parent() const {
    if (!m_node) return {};
    pugi::xml_node p = nodeOf(m_node).parent();
    // The root element's parent in pugixml is the document node, which is not an element, so it
    // becomes a null handle.
    return p.type() == pugi::node_element ? wrap(p.internal_object()) : XmlElement();
}

XmlElement XmlElement::root() const {
    if (!m_node) return {};
    // Comments or processing instructions may stand before the root element, so the first child of
    // element type is taken.
    for (pugi::xml_node c : nodeOf(m_node).root().children())
        if (c.type() == pugi::node_element) return wrap(c.internal_object());
    return {};
}

String XmlElement::toXmlString() const {
    if (!m_node) return {};
    std::ostringstream out;
    nodeOf(m_node).print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return fromUtf8(out.str());
}

}  // namespace platform
