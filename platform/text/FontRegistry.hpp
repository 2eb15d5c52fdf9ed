#pragma once
// The fonts text fields can use. Layout runs on a private fontconfig configuration that holds
// only the files registered here, so a family's metrics come from its registered files and
// are the same on every machine with the same packages; nothing installed on the system leaks
// in. A family name that is not registered (the runtime's device fonts "_sans", "_serif",
// "_typewriter", its default "Times New Roman", or a name a settings file made up) resolves
// to the fallback family.
//
// Initial state: the fallback family, the app font "Scada" (regular, bold, italic and bold
// italic, each in its Latin, Latin Extended, Cyrillic and Cyrillic Extended files, which the
// build writes into the font directory; Open Sans from its Debian package stands in where they
// are missing), and coverage fonts for emoji and CJK when their packages are installed. What
// the chosen family lacks comes from the fallback, then from the coverage fonts.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/String.hpp"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _FcConfig FcConfig;

namespace platform {

class FontRegistry {
public:
    static constexpr char16_t FALLBACK_FAMILY[] = u"DejaVu Sans";
    static constexpr char16_t APP_FONT_FAMILY[] = u"Scada";

    static FontRegistry& instance();

    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;
    ~FontRegistry();

    // Registers every face in a font file under family (its weight and slant are kept, so a
    // bold file answers bold text). IOError when the file is missing or holds no font.
    void registerFont(StringView family, const std::string& path);
    // Case-insensitive, as font names are.
    bool isRegistered(StringView family) const;
    // The family text layout uses for a requested name: the registered spelling, or the
    // fallback. A comma-separated list takes its first registered entry.
    String resolveFamily(StringView name) const;
    std::vector<String> families() const;
    // The files registered under a family (for diagnostics and tests).
    std::vector<std::string> filesOf(StringView family) const;
    // Moves on every registration; layouts compare it to know their fonts changed.
    uint64_t generation() const { return m_generation; }

    PangoFontMap* fontMap() const { return m_fontMap; }
    // A context on the private font map with fixed options (no hinted metrics), shared by
    // every layout so that measurements do not depend on where the text is drawn.
    PangoContext* context() const { return m_context; }

    // Where the build put the app's font (LEXIQUILL_FONT_DIR overrides).
    static std::filesystem::path fontDirectory();
    // The files of "Scada" and of the fallback.
    static std::vector<std::string> appFontFiles();
    static std::vector<std::string> fallbackFontFiles();
    static std::vector<std::string> coverageFontFiles();

private:
    friend class ProcessState;
    FontRegistry();
    struct Family {
        String name;
        std::vector<std::string> files;
        bool coverage = false;  // supplies missing glyphs (emoji, CJK) only
    };
    const Family* find(StringView family) const;
    void addFaces(const String& family, const std::string& path, bool coverage);
    void fontsChanged();

    FcConfig* m_config = nullptr;
    PangoFontMap* m_fontMap = nullptr;
    PangoContext* m_context = nullptr;
    std::vector<Family> m_families;
    uint64_t m_generation = 1;
};

}  // namespace platform
