/*
 * Converts videos to frames one after another through a shared converter. The front request stays
 * in the queue while it converts, so callers with its key can still join it; converted then
 * removes it, starts the next and hands the frames to its callers.
 */
#include "pimora/guiModule/gui/animations/VideoFrameRequests.hpp"

#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/net/URLUtil.hpp"

namespace pimora {

void VideoFrameRequests::request(const platform::String& key, const platform::String& address, double factor,
                                 Answer answer, std::function<void(double)> onProgress, const platform::String& where) {
    // A joining caller adds only its answer: the address, factor, progress callback and warning
    // name stay those of the first request.
    for (Request& r : statics().s_requests) {
        if (r.key == key) {
            r.answers.push_back(std::move(answer));
            return;
        }
    }
    statics().s_requests.push_back(Request{key, address, factor, {std::move(answer)}, std::move(onProgress), where});
    // A size above 1 means a conversion is already under way, and converted will reach this
    // request in turn.
    if (statics().s_requests.size() == 1) startNext();
}

void VideoFrameRequests::startNext() {
    if (statics().s_requests.empty()) return;
    if (!statics().s_converter) statics().s_converter = FLVConverter::create();
    const Request& next = statics().s_requests.front();
    statics().s_converter->convert(next.address, &VideoFrameRequests::converted, next.onProgress, next.factor);
}

void VideoFrameRequests::converted(Frames frames) {
    if (statics().s_requests.empty()) return;
    Request request = std::move(statics().s_requests.front());
    // Taken out before the answers run, so a repeat request made by one of them is queued afresh.
    statics().s_requests.erase(statics().s_requests.begin());
    if (frames.empty())
        GuiModuleStatus::logger()->warn(
            u"The video '" + platform::urlWithoutQuery(request.address) + u"' gave no frames: no animation sheet made",
            request.where);
    // The next request starts before the callers run, so that a throwing caller stalls nobody.
    startNext();
    for (const auto& answer : request.answers)
        if (answer) answer(frames);
}

}  // namespace pimora
