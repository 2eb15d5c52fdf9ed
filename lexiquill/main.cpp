// The lexiquill program: reads the command line, builds the host (a window, or headless) and
// runs the loop. Until the app's own stage content exists, a plain placeholder scene stands on
// the stage.
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/hosts/Host.hpp"
#include "platform/media/SoundMixer.hpp"
#include "platform/net/AssetDirectory.hpp"
#include "platform/resources/EmbeddedResources.hpp"

namespace {

using namespace platform;

// A background and a caption-free card with a round mark, sized to the stage.
void putPlaceholder(Stage& stage) {
    const double w = stage.stageWidth();
    const double h = stage.stageHeight();
    stage.setColor(0xF4F1EA);

    auto background = make<Shape>();
    Matrix box;
    box.createGradientBox(w, h, M_PI / 2);
    background->graphics().beginGradientFill(u"linear", {0x2B5876, 0x4E4376}, {1, 1}, {0, 255}, box);
    background->graphics().drawRect(0, 0, w, h);
    background->graphics().endFill();
    stage.addChild(background);

    auto card = make<Sprite>();
    const double cw = std::round(w * 0.8);
    const double ch = std::round(h * 0.3);
    card->graphics().beginFill(0xFFFFFF, 0.92);
    card->graphics().drawRoundRect(0, 0, cw, ch, 32, 32);
    card->graphics().endFill();
    auto mark = make<Shape>();
    mark->setX(cw / 2);
    mark->setY(ch / 2);
    const double r = std::min(cw, ch) * 0.25;
    auto paint = [mark, r](uint32_t color) {
        mark->graphics().clear();
        mark->graphics().beginFill(color);
        mark->graphics().drawCircle(0, 0, r);
        mark->graphics().endFill();
    };
    paint(0xF2A65A);
    card->addChild(mark);
    // A tap on the card changes the mark's colour, so that input can be seen to arrive.
    auto on = std::make_shared<bool>(false);
    card->addEventListener(u"click", [paint, on](Event&) {
        *on = !*on;
        paint(*on ? 0x5AB2F2 : 0xF2A65A);
    });
    card->setX(std::round((w - cw) / 2));
    card->setY(std::round((h - ch) / 2));
    stage.addChild(card);
}

}  // namespace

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
    try {
        EmbeddedResources::loadFrom(AssetDirectory::get());
        // A window plays sound through the audio device; headless runs keep the virtual mixer.
        if (!options.headless) {
            std::string audioError;
            if (!SoundMixer::useSdlAudio(&audioError))
                std::fprintf(stderr, "lexiquill: no audio (%s)\n", audioError.c_str());
        }
        auto host = Host::create(options);
        putPlaceholder(host->stage());
        return host->run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lexiquill: %s\n", e.what());
        return 1;
    }
}
