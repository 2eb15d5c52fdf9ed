#include "platform/core/XmlDocument.hpp"

#include <algorithm>
#include <pugixml.hpp>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"

namespace platform {

struct XmlDocument::Storage {
    pugi::xml_document doc;
};

namespace {

// Where the comment filter cut text out: from output offset `at` on, `removed` bytes of the
// input lie before it, so error offsets can be reported in the input.
struct Cut {
    size_t at;
    size_t removed;
};

// Removes every comment ("<!--" to the next "-->", whatever lies between) outside CDATA
// sections and processing instructions. An unterminated comment is left for the parser
// to refuse.
std::string stripComments(std::string_view in, std::vector<Cut>& cuts) {
    std::string out;
    if (in.find("<!--") == std::string_view::npos) return std::string(in);
    out.reserve(in.size());
    size_t i = 0, removed = 0;
    while (i < in.size()) {
        size_t lt = in.find('<', i);
        if (lt == std::string_view::npos) {
            out.append(in.substr(i));
            break;
        }
        out.append(in.substr(i, lt - i));
        std::string_view rest = in.substr(lt);
        std::string_view closer;
        if (rest.substr(0, 9) == "<![CDATA[") closer = "]]>";
        else if (rest.substr(0, 2) == "<?") closer = "?>";
        else if (rest.substr(0, 4) == "<!--") closer = "-->";
        if (closer.empty()) {
            out.push_back('<');
            i = lt + 1;
            continue;
        }
        size_t from = closer == "]]>" ? 9 : closer == "?>" ? 2 : 4;
        size_t end = in.find(closer, lt + from);
        if (end == std::string_view::npos) {
            out.append(rest);
            break;
        }
        end += closer.size();
        if (closer == "-->") {
            removed += end - lt;
            cuts.push_back({out.size(), removed});
        } else {
            out.append(in.substr(lt, end - lt));
        }
        i = end;
    }
    return out;
}

size_t inputOffset(const std::vector<Cut>& cuts, size_t outOffset) {
    size_t removed = 0;
    for (const Cut& c : cuts) {
        if (c.at > outOffset) break;
        removed = c.removed;
    }
    return outOffset + removed;
}

[[noreturn]] void malformed(std::string_view original, size_t byteOffset, const char* why) {
    const size_t units = fromUtf8(original.substr(0, std::min(byteOffset, original.size()))).size();
    String msg = String(XmlDocument::kMalformedPrefix) + Number::toString(static_cast<double>(units)) + u": " + fromUtf8(why);
    throw Error(u"Error", std::move(msg), 0);
}

bool onlyWhiteSpace(const char* s) {
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    return true;
}

}  // namespace

XmlDocument XmlDocument::parse(std::string_view input) {
    // Invalid UTF-8 becomes U+FFFD first, so every name and value read back as a String
    // names the same thing when it is written out again (attribute and child lookups).
    std::string cleaned;
    std::string_view utf8 = input;
    if (std::any_of(input.begin(), input.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        cleaned = toUtf8(fromUtf8(input));
        utf8 = cleaned;
    }
    std::vector<Cut> cuts;
    std::string text = stripComments(utf8, cuts);
    auto storage = std::make_shared<Storage>();
    // Default parsing, without DOCTYPE nodes (pugixml never fetches external entities), as a
    // fragment so that stray text beside the root stays visible to the checks below.
    const unsigned options = pugi::parse_default | pugi::parse_fragment;
    pugi::xml_parse_result r = storage->doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!r) malformed(utf8, inputOffset(cuts, static_cast<size_t>(r.offset)), r.description());
    // One root element and nothing but white space beside it.
    int elements = 0;
    for (pugi::xml_node n : storage->doc.children()) {
        auto at = [&] {
            ptrdiff_t off = n.offset_debug();
            return off < 0 ? utf8.size() : inputOffset(cuts, static_cast<size_t>(off));
        };
        if (n.type() == pugi::node_element) {
            if (++elements > 1) malformed(utf8, at(), "a second root element");
        } else if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && !onlyWhiteSpace(n.value())) {
            malformed(utf8, at(), "text outside the root element");
        }
    }
    if (elements == 0) malformed(utf8, utf8.size(), "no root element");
    return XmlDocument(std::move(storage));
}

XmlDocument XmlDocument::parse(StringView text) {
    std::string utf8 = toUtf8(text);
    return parse(std::string_view(utf8));
}

XmlElement XmlDocument::root() const {
    std::shared_ptr<const void> owner = m_storage;
    return XmlElement(std::move(owner), m_storage->doc.document_element().internal_object());
}

}  // namespace platform
