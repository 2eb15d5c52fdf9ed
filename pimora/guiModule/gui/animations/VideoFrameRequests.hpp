#pragma once
// The queue of video conversions behind both animation sheets' video sources: one converter
// for the process, requests taking their turn, each answered with the frames of its own
// address and factor. Requests with the same key while one waits or converts share its
// conversion. A video that yields no frames is answered with an empty list, after one warning
// (the address without its query, which may carry secrets).
#include <functional>
#include <memory>
#include <vector>

#include "pimora/guiModule/gui/animations/FLVConverter.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class VideoFrameRequests {
public:
    using Frames = FLVConverter::Frames;
    using Answer = std::function<void(const Frames&)>;

    VideoFrameRequests() = delete;

    // `where` names the requesting class in the warning.
    static void request(const platform::String& key, const platform::String& address, double factor, Answer answer,
                        std::function<void(double)> onProgress, const platform::String& where);
    // A sheet class's video source: the sheet of an address and factor converted before comes
    // at once, from Sheet::videoCache() (the same object every time); otherwise, when its
    // frames come, make(frames) gives the sheet, which that cache keeps under the address and
    // factor (a video without frames answers null and is not kept).
    template <class Sheet, class Make>
    static void sheetFor(const platform::String& address, double factor,
                         std::function<void(std::shared_ptr<Sheet>)> onComplete, std::function<void(double)> onProgress,
                         Make make, const platform::String& where) {
        const platform::String key = address + platform::Number::toString(factor);
        if (auto it = Sheet::videoCache().find(key); it != Sheet::videoCache().end()) {
            if (onComplete) onComplete(it->second);
            return;
        }
        auto answer = [key, make, onComplete = std::move(onComplete)](const Frames& frames) {
            std::shared_ptr<Sheet> sheet;
            if (auto it = Sheet::videoCache().find(key); it != Sheet::videoCache().end()) {
                sheet = it->second;
            } else if (!frames.empty()) {
                sheet = make(frames);
                Sheet::videoCache()[key] = sheet;
            }
            if (onComplete) onComplete(sheet);
        };
        request(key, address, factor, std::move(answer), std::move(onProgress), where);
    }
    // The converter's completion for the request being converted.
    static void converted(Frames frames);

private:
    struct Request {
        platform::String key;
        platform::String address;
        double factor;
        std::vector<Answer> answers;
        std::function<void(double)> onProgress;
        platform::String where;
    };
    static void startNext();

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::shared_ptr<FLVConverter> s_converter;
        std::vector<Request> s_requests;  // the front one is converting
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

}  // namespace pimora
