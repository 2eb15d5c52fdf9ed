/*
 * Keeps a list of families with their font files and turns it into the private fontconfig
 * configuration that Pango lays text out with. The constructor creates the font map and context,
 * lists the initial families and builds the first configuration; registering a new file extends
 * the list and builds another. Each build loads the synthesis rules, adds the faces under their
 * registered family names, hands the result to the font map and raises the generation. Name
 * lookups read only the list.
 */
#include "platform/text/FontRegistry.hpp"
#include "platform/core/ProcessState.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Error.hpp"

namespace platform {

namespace {

// Only a regular face registered: bold and italic are synthesised (emboldened outlines, a
// slanted matrix) instead of silently drawing upright regular text. Bitmap faces (the colour
// emoji font has one 109-pixel strike) are scaled to the size asked for.
constexpr char kSyntheticRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <test name="pixelsizefixupfactor" compare="not_eq"><double>1.0</double></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><name>pixelsizefixupfactor</name><double>0</double><double>0</double><name>pixelsizefixupfactor</name></matrix></times>
    </edit>
    <edit name="size" mode="assign"><divide><name>size</name><name>pixelsizefixupfactor</name></divide></edit>
  </match>
</fontconfig>
)";

// Both sides are trimmed and lower-cased, so " scada " finds "Scada".
bool sameName(StringView a, StringView b) {
    return toLowerCase(trim(a)) == toLowerCase(trim(b));
}

// A file that cannot be opened for reading counts as missing.
bool fileExists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::vector<std::string> existing(std::initializer_list<const char*> paths) {
    std::vector<std::string> out;
    for (const char* p : paths)
        if (fileExists(p)) out.emplace_back(p);
    return out;
}

// Emoji come from the colour emoji font even where a text font has monochrome pictographs
// of its own, so the same text looks the same whatever font it is set in.
void withoutPictographs(FcPattern* p) {
    // The set returned here still belongs to the pattern, so the edits are made on another one.
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return;
    FcCharSet* copy = FcCharSetCopy(cs);
    FcCharSet* trimmed = FcCharSetCreate();
    // FcCharSetCopy may only add a reference to the same set; merging into a new, empty set gives
    // one that can be changed without touching the original.
    FcCharSetMerge(trimmed, copy, nullptr);
    FcCharSetDestroy(copy);
    // Characters below this range, such as the heart at U+2764, stay with the text font.
    for (FcChar32 c = 0x1F000; c <= 0x1FAFF; ++c)
        if (FcCharSetHasChar(trimmed, c)) FcCharSetDelChar(trimmed, c);
    // Adding to a pattern appends a value, so without this the old set would remain the first one
    // found.
    FcPatternDel(p, FC_CHARSET);
    FcPatternAddCharSet(p, FC_CHARSET, trimmed);
    // The pattern keeps its own reference; this drops the local one.
    FcCharSetDestroy(trimmed);
}

}  // namespace

FontRegistry& FontRegistry::instance() { return ProcessState::get<FontRegistry>(); }

std::filesystem::path FontRegistry::fontDirectory() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("LEXIQUILL_FONT_DIR"); env && *env) return env;
#ifdef LEXIQUILL_FONT_DIR
    return LEXIQUILL_FONT_DIR;
#else
    return std::filesystem::current_path() / "fonts";
#endif
}

std::vector<std::string> FontRegistry::appFontFiles() {
    // One file per subset and face; each holds only its subset's characters.
    std::vector<std::string> files;
    const std::filesystem::path dir = fontDirectory() / "scada";
    for (const char* subset : {"latin", "latin-ext", "cyrillic", "cyrillic-ext"})
        for (const char* face : {"400-normal", "700-normal", "400-italic", "700-italic"}) {
            const std::string path = (dir / (std::string("scada-") + subset + "-" + face + ".ttf")).string();
            if (fileExists(path)) files.push_back(path);
        }
    if (!files.empty()) return files;
    return existing({"/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
                     "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
                     "/usr/share/fonts/truetype/open-sans/OpenSans-Italic.ttf",
                     "/usr/share/fonts/truetype/open-sans/OpenSans-BoldItalic.ttf"});
}

std::vector<std::string> FontRegistry::fallbackFontFiles() {
    return existing({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
}

std::vector<std::string> FontRegistry::coverageFontFiles() {
    return existing({"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                     "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"});
}

FontRegistry::FontRegistry() {
    // The FreeType map is based on fontconfig, which is what lets fontsChanged give it a private
    // configuration.
    m_fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!m_fontMap) m_fontMap = pango_cairo_font_map_new();
    m_context = pango_font_map_create_context(m_fontMap);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(m_context, opts);
    cairo_font_options_destroy(opts);
    // Unrounded positions keep a line's width independent of the scale it is drawn at.
    pango_context_set_round_glyph_positions(m_context, FALSE);
    pango_context_set_base_dir(m_context, PANGO_DIRECTION_LTR);

    // These two names are listed even when none of their files exist, so isRegistered is true for
    // them and resolveFamily returns them.
    m_families.push_back({String(FALLBACK_FAMILY), fallbackFontFiles(), false});
    m_families.push_back({String(APP_FONT_FAMILY), appFontFiles(), false});
    for (const std::string& path : coverageFontFiles()) {
        FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, nullptr);
        if (!p) continue;
        FcChar8* fam = nullptr;
        // A coverage font is listed under the family name inside the file, or under its path when
        // it has none.
        String name = FcPatternGetString(p, FC_FAMILY, 0, &fam) == FcResultMatch
                          ? fromUtf8(reinterpret_cast<const char*>(fam))
                          : fromUtf8(path);
        // fam points into the pattern, so the pattern may go only after name has been made from
        // it.
        FcPatternDestroy(p);
        m_families.push_back({name, {path}, true});
    }
    // The lines above only fill the list; the faces are loaded here, in one build.
    fontsChanged();
}

FontRegistry::~FontRegistry() {
    if (m_context) g_object_unref(m_context);
    // The map keeps its own reference to the configuration (and the fonts read through it)
    // until it is told to let go; an unref alone leaves them behind.
    if (m_fontMap) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_fontMap), nullptr);
        g_object_unref(m_fontMap);
    }
    if (m_config) FcConfigDestroy(m_config);
}

// The pointer leads into m_families, so a later registration can invalidate it.
const FontRegistry::Family* FontRegistry::find(StringView family) const {
    for (const Family& f : m_families)
        if (sameName(f.name, family)) return &f;
    return nullptr;
}

void FontRegistry::registerFont(StringView family, const std::string& path) {
    String name = trim(family);
    if (name.empty()) throw ArgumentError(u"A font needs a family name.");
    int faces = 0;
    // Probed before the list is touched, so an unreadable file throws and leaves the registry as
    // it was.
    FcPattern* probe = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &faces);
    if (!probe) throw IOError(u"Cannot read the font file " + fromUtf8(path) + u".");
    FcPatternDestroy(probe);
    for (Family& f : m_families) {
        if (sameName(f.name, name)) {
            // A path already listed under this family returns without a rebuild, and the
            // generation stays the same.
            for (const std::string& existingPath : f.files)
                if (existingPath == path) return;
            f.files.push_back(path);
            fontsChanged();
            return;
        }
    }
    m_families.push_back({name, {path}, false});
    fontsChanged();
}

void FontRegistry::addFaces(const String& family, const std::string& path, bool coverage) {
    // Patterns go straight into the configuration's application set, because
    // FcConfigAppFontAddFile would take the family names from the file.
    FcFontSet* set = FcConfigGetFonts(m_config, FcSetApplication);
    if (!set) return;
    const std::string name = toUtf8(family);
    // Starts at 1 to enter the loop; each query then writes the file's real face count, so a
    // collection of three runs through ids 0, 1 and 2.
    int faces = 1;
    for (int id = 0; id < faces; ++id) {
        FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), id, nullptr, &faces);
        if (!p) continue;
        // The face answers to the registered name only, so a family never picks up another
        // file that happens to share its internal name.
        FcPatternDel(p, FC_FAMILY);
        FcPatternDel(p, FC_FAMILYLANG);
        FcPatternDel(p, FC_FULLNAME);
        FcPatternDel(p, FC_FULLNAMELANG);
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        // Coverage fonts keep their pictographs, as they are where emoji are to come from.
        if (!coverage) withoutPictographs(p);
        // The set owns the pattern once it is added; only after a failed add must it be freed
        // here.
        if (!FcFontSetAdd(set, p)) FcPatternDestroy(p);
    }
}

void FontRegistry::fontsChanged() {
    // A fresh configuration each time: the font map drops everything it cached from the old
    // one, and registrations are rare (start-up).
    FcConfig* config = FcConfigCreate();
    // An interval of 0 turns off fontconfig's periodic check for changed fonts.
    FcConfigSetRescanInterval(config, 0);
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kSyntheticRules), FcFalse);
    // Makes the (empty) application font set exist; the directory itself is never there.
    FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>("/nonexistent/lexiquill-fonts"));
    // Kept until the font map and the context have moved to the new configuration.
    FcConfig* old = m_config;
    // Must be set before the loop, since addFaces writes into m_config.
    m_config = config;
    for (const Family& f : m_families)
        for (const std::string& path : f.files) addFaces(f.name, path, f.coverage);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_fontMap), m_config);
    // Tells layouts on the shared context that what they computed with the old fonts is out of
    // date.
    pango_context_changed(m_context);
    if (old) FcConfigDestroy(old);
    // The constructor's build moves it from 1 to 2, the first added file to 3.
    ++m_generation;
}

bool FontRegistry::isRegistered(StringView family) const { return find(family) != nullptr; }

String FontRegistry::resolveFamily(StringView name) const {
    // For "Missing, 'scada'" the first entry is not found; the second loses its space and quotes
    // and gives "Scada".
    for (const String& part : split(name, u",")) {
        String n = trim(part);
        // The size check keeps a lone quote mark from matching itself as both ends.
        if (n.size() >= 2 && (n.front() == u'"' || n.front() == u'\'') && n.back() == n.front())
            n = n.substr(1, n.size() - 2);
        if (const Family* f = find(n)) return f->name;
    }
    return String(FALLBACK_FAMILY);
}

std::vector<String> FontRegistry::families() const {
    std::vector<String> out;
    for (const Family& f : m_families) out.push_back(f.name);
    return out;
}

// An unknown family and a registered one without files both give an empty list.
std::vector<std::string> FontRegistry::filesOf(StringView family) const {
    const Family* f = find(family);
    return f ? f->files : std::vector<std::string>{};
}

}  // namespace platform
