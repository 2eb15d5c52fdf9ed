// The lexiquill program: reads the command line, registers the app's files, builds the host (a
// window, or headless) and runs the app on its stage. `--settings FILE` replaces the settings
// file of the asset directory; a file that cannot be read stops the program before it starts.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "lexiquill/LexiquillMobile.hpp"
#include "lexiquill/assets/AppResources.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Stage.hpp"
#include "platform/hosts/Host.hpp"
#include "platform/media/SoundMixer.hpp"

using namespace platform;

int main(int argc, char** argv) {
    // The process state ends when main does, after the host: stores are written, transfers,
    // timers and sounds stop, in the reverse order of their making.
    ProcessScope processState;
    HostOptions options;
    try {
        options = HostOptions::parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lexiquill: %s\n%s", e.what(), HostOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    lexiquill::LexiquillMobile::Options app;
    if (!options.settings.empty()) {
        std::error_code ec;
        const auto path = std::filesystem::absolute(options.settings, ec);
        std::ifstream probe(path, std::ios::binary);
        if (ec || !probe || std::filesystem::is_directory(path, ec)) {
            std::fprintf(stderr, "lexiquill: cannot read the settings file %s\n", options.settings.c_str());
            return 2;
        }
        app.settings = fromUtf8(path.string());
    }
    try {
        lexiquill::AppResources::load();
        // A window plays sound through the audio device; headless runs keep the virtual mixer.
        if (!options.headless) {
            std::string audioError;
            if (!SoundMixer::useSdlAudio(&audioError))
                std::fprintf(stderr, "lexiquill: no audio (%s)\n", audioError.c_str());
        }
        auto host = Host::create(options);
        host->stage().addChild(make<lexiquill::LexiquillMobile>(std::move(app)));
        return host->run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lexiquill: %s\n", e.what());
        return 1;
    }
}
