/*
 * Maps names to files and reads a file only when its content is asked for. add stores the path and
 * a kind taken from the extension; the typed getters look the entry up with find, check its kind
 * and then read. Decoded pictures and texts stay cached in their entry until add replaces it.
 */
#include "platform/resources/EmbeddedResources.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "platform/core/Error.hpp"
#include "platform/net/AssetDirectory.hpp"

namespace platform {

namespace {

struct Entry {
    std::filesystem::path file;
    EmbeddedResources::Kind kind;
    BitmapDataPtr picture;          // decoded once, handed out as clones
    std::optional<String> text;     // read once
};

struct Registry {
    // std::less<> lets find and count take a StringView without building a String.
    std::map<String, Entry, std::less<>> entries;
};
// Fetched on each call rather than kept in a static, since the process state can be reset.
std::map<String, Entry, std::less<>>& registry() { return ProcessState::get<Registry>().entries; }

EmbeddedResources::Kind kindOf(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Lower-cased so that "LOGO.PNG" is a picture too; the unsigned char parameter keeps tolower
    // defined for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif" || ext == ".bmp")
        return EmbeddedResources::Kind::Picture;
    if (ext == ".xml") return EmbeddedResources::Kind::Xml;
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") return EmbeddedResources::Kind::Font;
    return EmbeddedResources::Kind::Text;
}

// The reference stays valid while other names are added, since map nodes do not move; add on the
// same name overwrites the entry behind it.
Entry& find(StringView name) {
    auto& r = registry();
    auto it = r.find(name);
    if (it == r.end()) throw ArgumentError(u"No embedded resource named \"" + String(name) + u"\".");
    return it->second;
}

std::vector<uint8_t> readFile(const std::filesystem::path& file, StringView name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw IOError(u"The embedded resource \"" + String(name) + u"\" cannot be read.");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Serves both text and XML. The returned reference points into the entry's cache, so the public
// methods hand out a copy.
const String& textOf(Entry& e, StringView name) {
    if (e.kind == EmbeddedResources::Kind::Picture || e.kind == EmbeddedResources::Kind::Font)
        throw ArgumentError(u"The embedded resource \"" + String(name) + u"\" is not a text.");
    if (!e.text) {
        auto bytes = readFile(e.file, name);
        std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Left in, the mark would become an invisible U+FEFF at the start of the text.
        if (utf8.size() >= 3 && utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
        e.text = fromUtf8(utf8);
    }
    return *e.text;
}

}  // namespace

size_t EmbeddedResources::loadFrom(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return 0;
    size_t count = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(
             dir, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // An error on one entry only skips that entry: increment sets ec afresh before the loop
        // condition tests it. An error from increment itself ends the walk, and the files added so
        // far stay registered.
        if (!it->is_regular_file(ec)) continue;
        const auto rel = std::filesystem::relative(it->path(), dir, ec);
        if (ec) continue;
        add(fromUtf8(rel.generic_string()), it->path());
        ++count;
    }
    return count;
}

size_t EmbeddedResources::loadDefault() { return loadFrom(AssetDirectory::get()); }

void EmbeddedResources::add(StringView name, const std::filesystem::path& file) {
    if (name.empty()) throw ArgumentError(u"An embedded resource needs a name.");
    // The fresh entry drops the old file's cached picture and text. The file is not opened here,
    // so a missing one shows up as an IOError on the first read.
    registry().insert_or_assign(String(name), Entry{file, kindOf(file), nullptr, std::nullopt});
}

bool EmbeddedResources::has(StringView name) { return registry().count(name) != 0; }

std::vector<String> EmbeddedResources::names() {
    std::vector<String> out;
    for (const auto& [name, e] : registry()) out.push_back(name);
    return out;
}

EmbeddedResources::Kind EmbeddedResources::kind(StringView name) { return find(name).kind; }

BitmapDataPtr EmbeddedResources::bitmapData(StringView name) {
    Entry& e = find(name);
    if (e.kind != Kind::Picture)
        throw ArgumentError(u"The embedded resource \"" + String(name) + u"\" is not a picture.");
    if (!e.picture) {
        const auto bytes = readFile(e.file, name);
        String why;
        e.picture = BitmapData::decode(bytes, &why);
        // A failed decode leaves picture null, so the next call reads the file and tries again.
        if (!e.picture)
            throw ArgumentError(u"The embedded picture \"" + String(name) + u"\" does not decode: " + why);
    }
    return e.picture->clone();
}

String EmbeddedResources::text(StringView name) { return textOf(find(name), name); }

String EmbeddedResources::xmlText(StringView name) {
    Entry& e = find(name);
    // textOf would accept plain text as well, so the narrower check comes first.
    if (e.kind != Kind::Xml) throw ArgumentError(u"The embedded resource \"" + String(name) + u"\" is not XML.");
    return textOf(e, name);
}

std::filesystem::path EmbeddedResources::fontPath(StringView name) {
    Entry& e = find(name);
    if (e.kind != Kind::Font) throw ArgumentError(u"The embedded resource \"" + String(name) + u"\" is not a font.");
    return e.file;
}

std::filesystem::path EmbeddedResources::path(StringView name) { return find(name).file; }

// Works for every kind and bypasses the caches, so a file changed on disk shows here but not in a
// text already read.
std::vector<uint8_t> EmbeddedResources::bytes(StringView name) { return readFile(find(name).file, name); }

}  // namespace platform
