/*
 * Turns a location into a file system path and reads that file whole into memory, reporting
 * through a TransportJob. The path is worked out at once in start(), but the reading is posted to
 * the runtime's loop, so a location that names no file also fails there, after the open report.
 * Relative and app locations go through AssetDirectory, while an absolute file URL is used
 * directly.
 */
#include "platform/net/LocalFileTransport.hpp"
#include "platform/core/ProcessState.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/net/AssetDirectory.hpp"
#include "platform/net/TransportJob.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

std::string_view withoutQuery(std::string_view url) {
    // find gives npos, the largest size_t, for a missing mark, so min picks the earlier mark
    // present and substr keeps everything when there is none: "a?b#c" is cut at 1 to "a".
    return url.substr(0, std::min(url.find('?'), url.find('#')));
}

void readInto(TransportJob& job, const std::optional<std::filesystem::path>& path) {
    job.deliverOpen();
    if (!job.active()) return;
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        job.deliverFail(TransportFailure::IO, "no such file");
        return;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set; an empty one passes and completes with an
    // empty body.
    if (in.bad() || (!in.eof() && in.fail())) {
        job.deliverFail(TransportFailure::IO, "read failed");
        return;
    }
    job.deliverProgress(body.size(), body.size());
    job.deliverComplete(std::move(body));
}

}  // namespace

LocalFileTransport& LocalFileTransport::instance() {
    return ProcessState::get<LocalFileTransport>();
}

bool LocalFileTransport::handles(std::string_view url) {
    std::string scheme = urlScheme(url);
    return scheme.empty() || scheme == "file" || scheme == "app";
}

std::optional<std::filesystem::path> LocalFileTransport::pathFor(std::string_view url) {
    std::string scheme = urlScheme(url);
    // Cut before decoding, so an escaped %3F stays part of the file name.
    std::string_view rest = withoutQuery(url);
    if (scheme.empty()) {
        if (rest.empty()) return std::nullopt;
        return AssetDirectory::resolve(percentDecode(rest, false));
    }
    rest.remove_prefix(scheme.size() + 1);
    if (scheme == "app") {
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        if (rest.empty()) return std::nullopt;
        return AssetDirectory::resolve(percentDecode(rest, false));
    }
    if (scheme != "file") return std::nullopt;
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        size_t slash = rest.find('/');
        std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") return std::nullopt;
        if (slash == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (rest.empty()) return std::nullopt;
    std::filesystem::path path(percentDecode(rest, false));
    return path.is_absolute() ? path.lexically_normal() : AssetDirectory::resolve(path);
}

std::shared_ptr<TransportJob> LocalFileTransport::start(TransportRequest request, TransportHandler* handler,
                                                        std::shared_ptr<void> keepAlive) {
    // Must come before the request is moved into the job.
    auto path = pathFor(request.url);
    auto job = std::make_shared<TransportJob>(std::move(request), handler, std::move(keepAlive));
    // The posted work owns the job: a cancelled job just finds itself inactive there.
    Runtime::instance().post([job, path] { readInto(*job, path); });
    return job;
}

}  // namespace platform
