// XmlDocument::parse on arbitrary bytes: it either gives a document or throws the malformed
// XML Error; anything else is a failure. A document read must walk cleanly, and its
// written form must read back to the same elements, attributes and text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/Error.hpp"
#include "platform/core/Xml.hpp"

using namespace platform;

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "xml fuzz: %s\n", why);
    std::abort();
}

bool sameTree(const XmlElement& a, const XmlElement& b, int depth) {
    if (a.name() != b.name() || a.localName() != b.localName() || a.attributes() != b.attributes() ||
        a.text() != b.text())
        return false;
    std::vector<XmlElement> ca = a.children(), cb = b.children();
    if (ca.size() != cb.size()) return false;
    for (size_t i = 0; i < ca.size(); ++i) {
        if (!ca[i].parent().sameElement(a)) fail("a child's parent is not its element");
        if (!a.child(ca[i].localName())) fail("child by local name misses an existing child");
        if (!sameTree(ca[i], cb[i], depth + 1)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    XmlElement root;
    try {
        root = XmlDocument::parse(text).root();
    } catch (const Error& e) {
        if (e.name != u"Error" || e.message.rfind(XmlDocument::kMalformedPrefix, 0) != 0) fail("unexpected error kind");
        return 0;
    }
    if (root.isNull() || !root.parent().isNull()) fail("no root, or a root with a parent");
    String written = root.toXmlString();
    XmlElement again;
    try {
        again = XmlDocument::parse(written).root();
    } catch (const Error&) {
        fail("the written form does not read back");
    }
    if (!sameTree(root, again, 0)) fail("the written form reads back differently");
    return 0;
}
