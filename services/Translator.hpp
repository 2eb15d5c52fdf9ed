#pragma once
// Translation through Apertium: the app's full English language names mapped to Apertium's
// codes, the directions read from the installed modes, the text run through the translation
// program on its standard input with a time-out.
#include "services/ChildProcess.hpp"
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

    // Ends the translations under way, with everything their programs started, and refuses
    // new ones (when the service stops); returns once they are over, or after half a second.
    void endAll() const { m_children.endAll(std::chrono::milliseconds(500)); }

    // The most output taken for a text of this many bytes: far more than any translation
    // writes, so that only a runaway program meets it.
    static size_t maxOutput(size_t inputBytes) { return 64 * inputBytes + 64 * 1024; }

private:
    std::vector<std::string> m_command;
    int m_timeoutMs;
    std::set<std::string> m_directions;
    mutable ChildProcess::Group m_children;
};

}  // namespace services
