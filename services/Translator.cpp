/*
 * Translates text by running an external command, once for each request that needs it. The
 * constructor reads the installed directions from the names of the mode files; translate() asks
 * direction() for the one that fits the two language names, puts it into the command's arguments
 * and feeds the text to the process. Failures come back as readable sentences in place of the
 * translation, so a caller cannot tell them apart by type. Running processes are registered in
 * m_children, through which endAll() stops them.
 */
#include "services/Translator.hpp"

#include "services/ChildProcess.hpp"

#include <filesystem>
#include <string_view>

namespace services {

namespace {

// One name the app may send, with both code styles. A language without a two-letter code repeats
// its three-letter one, as Cebuano does, and several names may share codes, as Bosnian, Croatian
// and Serbian do.
struct Language {
    std::string_view name, three, two;
    std::string_view variant = {};  // the target variant of a shared code, e.g. "SR" in "eng-hbs_SR"
};

// The names the app sends (its language list) with their ISO 639 codes; Apertium's newer
// pairs use the three-letter codes, older ones the two-letter ones.
constexpr Language kLanguages[] = {
    {"English", "eng", "en"},     {"French", "fra", "fr"},      {"Italian", "ita", "it"},    {"German", "deu", "de"},
    {"Afrikaans", "afr", "af"},   {"Albanian", "sqi", "sq"},    {"Arabic", "ara", "ar"},     {"Azerbaijani", "aze", "az"},
    {"Basque", "eus", "eu"},      {"Belarusian", "bel", "be"},  {"Bengali", "ben", "bn"},    {"Bosnian", "hbs", "sh", "BS"},
    {"Bulgarian", "bul", "bg"},   {"Catalan", "cat", "ca"},     {"Cebuano", "ceb", "ceb"},   {"Chinese (Simplified)", "zho", "zh"},
    {"Chinese (Traditional)", "zho", "zh"}, {"Croatian", "hbs", "sh", "HR"}, {"Czech", "ces", "cs"}, {"Danish", "dan", "da"},
    {"Dutch", "nld", "nl"},       {"Esperanto", "epo", "eo"},   {"Estonian", "est", "et"},   {"Filipino", "fil", "tl"},
    {"Finnish", "fin", "fi"},     {"Galician", "glg", "gl"},    {"Georgian", "kat", "ka"},   {"Greek", "ell", "el"},
    {"Gujarati", "guj", "gu"},    {"Haitian Creole", "hat", "ht"}, {"Hebrew", "heb", "he"},  {"Hindi", "hin", "hi"},
    {"Hmong", "hmn", "hmn"},      {"Hungarian", "hun", "hu"},   {"Icelandic", "isl", "is"},  {"Indonesian", "ind", "id"},
    {"Irish", "gle", "ga"},       {"Japanese", "jpn", "ja"},    {"Javanese", "jav", "jv"},   {"Kannada", "kan", "kn"},
    {"Khmer", "khm", "km"},       {"Korean", "kor", "ko"},      {"Lao", "lao", "lo"},        {"Latin", "lat", "la"},
    {"Latvian", "lav", "lv"},     {"Lithuanian", "lit", "lt"},  {"Macedonian", "mkd", "mk"}, {"Malay", "msa", "ms"},
    {"Maltese", "mlt", "mt"},     {"Marathi", "mar", "mr"},     {"Norwegian", "nob", "nb"},  {"Persian", "fas", "fa"},
    {"Polish", "pol", "pl"},      {"Portuguese", "por", "pt"},  {"Romanian", "ron", "ro"},   {"Russian", "rus", "ru"},
    {"Serbian", "hbs", "sh", "SR"},     {"Slovak", "slk", "sk"},      {"Slovenian", "slv", "sl"},  {"Spanish", "spa", "es"},
    {"Swahili", "swa", "sw"},     {"Swedish", "swe", "sv"},     {"Tamil", "tam", "ta"},      {"Telugu", "tel", "te"},
    {"Thai", "tha", "th"},        {"Turkish", "tur", "tr"},     {"Ukrainian", "ukr", "uk"},  {"Urdu", "urd", "ur"},
    {"Vietnamese", "vie", "vi"},  {"Welsh", "cym", "cy"},       {"Yiddish", "yid", "yi"},
};

// The match is exact, capitals included; null means the name is not in the table.
const Language* language(const std::string& name) {
    for (const Language& l : kLanguages)
        if (l.name == name) return &l;
    return nullptr;
}

}  // namespace

Translator::Translator(const ServiceSettings& settings)
    : m_command(settings.translatorCommand), m_timeoutMs(settings.translatorTimeoutMs) {
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable directory from throwing: the loop just
    // ends and the set holds what was read so far. "spa-eng.mode" is stored as "spa-eng".
    for (std::filesystem::directory_iterator it(settings.apertiumModesDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".mode") m_directions.insert(it->path().stem().string());
    }
}

std::optional<std::string> Translator::direction(const std::string& from, const std::string& to) const {
    const Language* a = language(from);
    const Language* b = language(to);
    if (!a || !b) return std::nullopt;
    const std::string three = std::string(a->three) + "-" + std::string(b->three);
    const std::string two = std::string(a->two) + "-" + std::string(b->two);
    // Only the target's variant matters. English to Serbian tries "eng-hbs_SR", then "eng-hbs",
    // then "en-sh", and the first one installed wins; for a target without a variant the empty
    // string is skipped.
    const std::string variant = b->variant.empty() ? std::string() : three + "_" + std::string(b->variant);
    for (const std::string& d : {variant, three, two})
        if (!d.empty() && m_directions.count(d)) return d;
    return std::nullopt;
}

std::string Translator::translate(const std::string& text, const std::string& from, const std::string& to) const {
    if (text.empty()) return text;
    // The same language needs no program, but the name must be known: an unknown name paired with
    // itself goes on to the "No translation" message.
    if (from == to && language(from)) return text;
    const std::optional<std::string> mode = direction(from, to);
    if (!mode) return "No translation from " + from + " to " + to + " is installed here.";
    std::vector<std::string> argv;
    // The placeholder is replaced only where it is a whole argument; one embedded in a longer
    // argument is passed on as it stands.
    for (const std::string& a : m_command) argv.push_back(a == "{mode}" ? *mode : a);
    // The limit grows with the input: 1000 bytes of text allow 64 * 1000 + 65536 = 129536 bytes of
    // output.
    const ChildProcess::Result r = ChildProcess::run(argv, text, m_timeoutMs, maxOutput(text.size()), &m_children);
    // Tested before the general failure below, so that a time-out gets its own advice.
    if (r.timedOut) return "The translation took too long and was stopped. Try a shorter text.";
    if (!r.started || r.tooMuchOutput || r.exitCode != 0) return "The translation could not be made.";
    std::string out = r.output;
    // The program ends its output with the line break the input may not have had.
    if (!out.empty() && out.back() == '\n' && (text.empty() || text.back() != '\n')) out.pop_back();
    return out;
}

}  // namespace services
