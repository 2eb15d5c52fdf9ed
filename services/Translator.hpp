#pragma once
// Translation through Apertium: the app's full English language names mapped to Apertium's
// codes, the directions read from the installed modes, the text run through the translation
// program on its standard input with a time-out.
#include "services/ServiceSettings.hpp"

#include <optional>
#include <set>
#include <string>

namespace services {

class Translator {
public:
    explicit Translator(const ServiceSettings& settings);

    // The text to show: the translation, or a readable message when the pair has no data, the
    // program fails or takes too long. Plain text (not escaped).
    std::string translate(const std::string& text, const std::string& from, const std::string& to) const;

    // The installed direction for two language names, e.g. "spa-eng"; none when not installed.
    std::optional<std::string> direction(const std::string& from, const std::string& to) const;
    const std::set<std::string>& directions() const { return m_directions; }

private:
    std::vector<std::string> m_command;
    int m_timeoutMs;
    std::set<std::string> m_directions;
};

}  // namespace services
