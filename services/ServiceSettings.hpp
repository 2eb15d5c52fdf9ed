#pragma once
// What the local services need to know: the credentials the app sends, the translator's client
// id, and how translations are run. Each value comes from the environment first, then from the
// lexiquillSettings section of the settings file, else a built-in default, as the app reads them.
#include <string>
#include <vector>

namespace services {

class ServiceSettings {
public:
    std::string apiUser = "LexiquillMobile";
    std::string apiPassword = "Qv!rmTb;Lx-Pen";
    std::string translatorUID = "4810273695";
    // The translation program and its arguments; "{mode}" stands for the direction (e.g.
    // "spa-eng"). Run by argument vector, the text on its standard input.
    std::vector<std::string> translatorCommand = {"apertium", "-u", "{mode}"};
    int translatorTimeoutMs = 15000;
    // Where the installed translation directions are listed (one "<dir>.mode" file each).
    std::string apertiumModesDir = "/usr/share/apertium/modes";

    // Throws std::runtime_error when the file exists but cannot be read or parsed. A missing
    // file at the default path just leaves the defaults.
    static ServiceSettings load(const std::string& file);
    static ServiceSettings load();  // the repository's assets/settings.xml
    static std::string defaultFile();
};

}  // namespace services
