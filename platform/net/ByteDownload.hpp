#pragma once
// One binary download over URLLoader for an object that reports it in its own way (the
// picture Loader, Sound, NetStream). Each start() begins a new generation: events of a download
// that was closed or replaced are never heard. The transfer is let go before the owner hears
// the end (the bytes, or the error event), so the owner may start the next one from there.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Event;
class URLLoader;
class URLRequest;

class ByteDownload {
public:
    struct Handlers {
        // The byte counts of each progress event, before it is relayed.
        std::function<void(double loaded, double total)> progress;
        // The transfer's events before its end: "open", "httpResponseStatus", "progress",
        // "httpStatus".
        std::function<void(Event& event)> relay;
        // The whole body.
        std::function<void(std::vector<uint8_t> bytes)> complete;
        // "ioError" or "securityError".
        std::function<void(Event& error)> failed;
    };

    ByteDownload() = default;
    ~ByteDownload();
    ByteDownload(const ByteDownload&) = delete;
    ByteDownload& operator=(const ByteDownload&) = delete;

    // Ends the download in flight and starts one. `keepAlive` (the owner of this download) is
    // held by the transfer's listeners, so a download in flight keeps its owner alive until it
    // ends. What URLLoader::load throws leaves here, with nothing in flight.
    //
    // Only the transport's job owns the transfer (the owner holds it weakly): an owner that held
    // it would be held back through its listeners, and a download abandoned with its job (the
    // process state ending mid-transfer) would keep both for good.
    void start(const URLRequest& request, std::shared_ptr<void> keepAlive, Handlers handlers);
    // Ends the download in flight, if any: nothing more is heard from it.
    void close();
    bool active() const { return !m_transfer.expired(); }

private:
    void release();

    std::weak_ptr<URLLoader> m_transfer;
    uint64_t m_generation = 0;
};

}  // namespace platform
