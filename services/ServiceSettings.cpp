/*
 * Fills a settings object that starts from the defaults its class declares. The load() without a
 * path picks the default file, or an empty path when there is none, and hands over to the other,
 * which parses the XML and lets take() overwrite one string at a time. The command and the
 * time-out pass through empty local strings first, since they still need splitting or converting.
 */
#include "services/ServiceSettings.hpp"

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace services {

namespace {

std::string trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Environment first, then the settings element, else what the field already holds.
void take(std::string& field, const pugi::xml_node& section, const char* element, const char* env) {
    // A variable set to an empty string counts as unset; any other value is used untrimmed, unlike
    // an element's text.
    if (const char* v = std::getenv(env); v && *v) {
        field = v;
        return;
    }
    if (section) {
        if (pugi::xml_node n = section.child(element)) {
            std::string text = trimmed(n.text().as_string());
            if (!text.empty()) field = text;
        }
    }
}

// Splits on whitespace alone, with no quoting, so one argument cannot hold a space.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

std::string ServiceSettings::defaultFile() { return std::string(LEXIQUILL_SERVICES_ASSETS) + "/settings.xml"; }

ServiceSettings ServiceSettings::load() {
    const std::string file = defaultFile();
    std::error_code ec;
    // With the error code, a failed lookup does not throw and counts as a missing file.
    if (!std::filesystem::exists(file, ec)) return load(std::string());
    return load(file);
}

ServiceSettings ServiceSettings::load(const std::string& file) {
    ServiceSettings s;
    pugi::xml_document doc;
    pugi::xml_node section;
    if (!file.empty()) {
        const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
        if (!parsed) throw std::runtime_error("cannot read the settings file " + file + ": " + parsed.description());
        // Searches the whole tree; without a match the node stays null and take() skips it.
        section = doc.find_node([](const pugi::xml_node& n) { return std::string(n.name()) == "lexiquillSettings"; });
    }
    take(s.apiUser, section, "apiUser", "LEXIQUILL_API_USER");
    take(s.apiPassword, section, "apiPassword", "LEXIQUILL_API_PASSWORD");
    take(s.translatorUID, section, "translatorUID", "LEXIQUILL_TRANSLATOR_UID");
    // The service's own knobs (not read by the app).
    std::string command;
    take(command, section, "translatorCommand", "LEXIQUILL_TRANSLATOR_COMMAND");
    if (!words(command).empty()) s.translatorCommand = words(command);
    std::string timeout;
    take(timeout, section, "translatorTimeoutMs", "LEXIQUILL_TRANSLATOR_TIMEOUT_MS");
    if (!timeout.empty()) {
        try {
            const int ms = std::stoi(timeout);
            // Zero or a negative number keeps the default.
            if (ms > 0) s.translatorTimeoutMs = ms;
        } catch (const std::exception&) {
            throw std::runtime_error("translatorTimeoutMs is not a number of milliseconds");
        }
    }
    return s;
}

}  // namespace services
