/*
 * Each run of a task is a small state machine: the component's routine calls step, which acts on
 * the run's phase and returns how long to wait before the next call. The path goes from the cache
 * check to startDownload, then polls the request until downloaded either stores the texture or
 * schedules a retry. A success goes through succeed, which sets the flag and tells the manager.
 * The phase, request and failure count belong to one run, while the texture, the flags and the
 * list of open requests are shared by the task's runs.
 */
#include "services/DownloadTextureTask.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "foundation/FileUtils.h"
#include "foundation/LogRedaction.h"
#include "foundation/LogUtils.h"
#include "platform/engine/Random.h"
#include "platform/net/AddressPolicy.h"
#include "platform/net/Http.h"
#include "platform/net/PixelBuffer.h"
#include "platform/net/PngEncoder.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"
#include "services/CacheFileName.h"
#include "services/DownloadTextureTaskManager.h"

using engine::Wait;
using engine::net::HttpResult;

namespace {

// Whether the cache file's own name and its folder's name follow the rule for names from outside.
bool cacheNamesAreSafe(std::string_view path) {
    // Only the last two parts of the path are checked: for "/data/offers/a.png" these are "a.png"
    // and "offers". A path without a slash has no folder to check and is refused.
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return false;
    const std::string_view folder = path.substr(0, slash);
    const size_t folderStart = folder.rfind('/');
    return CacheFileName::IsSafeFileName(path.substr(slash + 1)) &&
           CacheFileName::IsSafeName(
               folder.substr(folderStart == std::string_view::npos ? 0 : folderStart + 1));
}

bool isFileAddress(const std::string& uri) {
    return engine::net::AddressPolicy::Split(uri).scheme == "file";
}

// Client errors that asking again cannot mend; 408 (time-out) and 429 (too many requests) can be.
bool isFinalAnswer(const engine::net::HttpOperation& request) {
    const long code = request.responseCode();
    return request.result() == HttpResult::HttpError && code >= 400 && code < 500 && code != 408 &&
           code != 429;
}

}  // namespace

// One run: the cache check, then download attempts with waits between them.
struct DownloadTextureTask::Run {
    enum class Phase { CheckCache, Download, Downloading, Retry };
    Phase phase = Phase::CheckCache;
    // Set by startDownload and moved out by downloaded, so it is valid only in the Downloading
    // phase.
    engine::net::HttpHandle request;
    // Counts this run's failures only; a new run begins again with the shortest wait.
    int failures = 0;
};

DownloadTextureTask::DownloadTextureTask(DownloadTextureTaskManager* taskManager, engine::Component* script,
                                         std::string toBeRemoveFromTextureUri, std::string textureUri,
                                         std::string cachePath)
    : _texture(std::make_shared<engine::Texture>("placeholder", std::make_shared<engine::Bitmap>(2, 2))),
      _textureUri(std::move(textureUri)),
      _toBeRemoveFromTextureUri(std::move(toBeRemoveFromTextureUri)),
      _cachePath(std::move(cachePath)),
      _taskManager(taskManager),
      _script(script) {
    // Reads the member, as the parameter has already been moved from. The result is kept because
    // both the cache check and the cache write depend on it.
    _cacheAllowed = cacheNamesAreSafe(_cachePath);
    if (!_cacheAllowed) {
        LogUtils::LogWarning("[Download] Not cached: \"" + CacheFileName::Printable(_cachePath) +
                             "\" is no safe cache name (letters, digits, '_' and '-' only)");
    }
}

DownloadTextureTask::~DownloadTextureTask() {
    Stop();
}

// The manager pointer is cleared first, so a step that is still called ends at once and succeed
// reports to nobody. The component may already be gone, in which case only the requests are left
// to cancel. A second call finds both lists empty and does nothing.
void DownloadTextureTask::Stop() {
    _taskManager = nullptr;
    if (engine::Component* script = _script.Get()) {
        for (engine::RoutineId run : _runs) script->StopRoutine(run);
    }
    _runs.clear();
    for (const auto& request : _requests) request->Cancel();
    _requests.clear();
}

void DownloadTextureTask::CheckLoadTextureTask(bool loadTextureIfCacheExists) {
    // Tests the applied flag, not the success flag: a task that succeeded merely because its cache
    // file exists can still be run again with the load flag to get its picture.
    if (_textureIsApplied) return;
    engine::Component* script = _script.Get();
    if (!script || !_taskManager) return;
    // Shared by all runs and read when a run checks the cache, so it must be set before the
    // routine starts.
    _loadTextureIfCacheExists = loadTextureIfCacheExists;
    // The run keeps the task alive while one of its steps runs, even if its manager lets go of it.
    auto run = std::make_shared<Run>();
    const engine::RoutineId id =
        script->StartRoutine([self = shared_from_this(), run] { return self->step(*run); });
    if (id != 0) _runs.push_back(id);
}

Wait DownloadTextureTask::step(Run& run) {
    if (!_taskManager) return Wait::Done();
    switch (run.phase) {
        case Run::Phase::CheckCache:
            // A refused cache name, a missing file and a file that does not decode all fall
            // through to the download below.
            if (_cacheAllowed && FileUtils::Exists(_cachePath)) {
                if (!_loadTextureIfCacheExists) {
                    log("Skiped cache: " + shortUri());
                    succeed();
                    return Wait::Done();
                }
                if (loadCache()) {
                    log("Loaded cache: " + shortUri());
                    succeed();
                    return Wait::Done();
                }
            }
            return startDownload(run);
        case Run::Phase::Download:
            return startDownload(run);
        case Run::Phase::Downloading:
            // Asked once a frame, so the main thread never blocks on the network.
            if (!run.request->isDone()) return Wait::NextFrame();
            return downloaded(run);
        case Run::Phase::Retry:
            log("retrying " + shortUri());
            return startDownload(run);
    }
    return Wait::Done();
}

Wait DownloadTextureTask::startDownload(Run& run) {
    engine::net::HttpRequest request;
    request.url = _textureUri;
    // Local content is read as a file; everything else goes over https only (loopback http in tests).
    const bool file = isFileAddress(_textureUri);
    request.secureOnly = !file;
    // A refused address ends the run without success, so the manager's list can't complete while
    // this task is in it.
    if (!file && !engine::net::AddressPolicy::IsSecureOrLoopback(_textureUri)) {
        log("GetImage failed: " + LogRedaction::Redact(_textureUri));
        return Wait::Done();
    }
    run.request = engine::net::Http::GetImage(std::move(request));
    // The second handle lets Stop cancel the request, since Stop has no access to the run's own
    // state.
    _requests.push_back(run.request);
    run.phase = Run::Phase::Downloading;
    return Wait::NextFrame();
}

Wait DownloadTextureTask::downloaded(Run& run) {
    // The handle leaves the run and the list before the result is handled, so a Stop called from
    // the completion action no longer cancels it. The local one keeps the request alive until this
    // method returns.
    engine::net::HttpHandle request = std::move(run.request);
    std::erase(_requests, request);
    if (request->result() == HttpResult::Success) {
        log("Downloaded: " + shortUri());
        // The texture is in place before succeed, because the completion action may run inside
        // that call and ask for it.
        _texture = request->texture();
        _textureIsApplied = true;
        if (_cacheAllowed) writeCache(*request);
        succeed();
        return Wait::Done();
    }
    log("DownloadError: " + shortUri() + ": " + engine::net::HttpResultName(request->result()));
    if (isFinalAnswer(*request)) {
        LogUtils::LogWarning("[Download] Not retried: " + shortUri() + " answered " + request->error());
        return Wait::Done();
    }
    ++run.failures;
    // The first failure waits 4 to 7 s, the second 8 to 14, the third 16 to 28, the fourth 32 to
    // 56. From the fifth on the factor stays at 16, so 64 s or more is cut to 60. Limiting the
    // exponent also keeps the shift from overflowing in a long run of failures.
    const float wait = static_cast<float>(engine::Random::Range(4, 8)) *
                       static_cast<float>(1 << std::min(run.failures - 1, 4));
    run.phase = Run::Phase::Retry;
    return Wait::SecondsRealtime(std::min(wait, kMaxRetryWaitSeconds));
}

bool DownloadTextureTask::loadCache() {
    std::optional<engine::net::PixelBuffer> image;
    // An exception while reading leaves the image empty, so an unreadable file is treated below
    // like one that does not decode.
    try {
        const std::vector<uint8_t> bytes = FileUtils::ReadAllBytes(_cachePath);
        image = engine::net::PixelBuffer::Decode(bytes);
    } catch (const std::exception& error) {
        LogUtils::LogWarning("[Download] Can't read the cache file of " + shortUri() + ": " + error.what());
    }
    if (image) {
        _texture = image->ToTexture(_textureUri);
        _textureIsApplied = true;
        return true;
    }
    LogUtils::LogWarning("[Download] The cache file of " + shortUri() +
                         " is no picture; it is deleted and downloaded again");
    try {
        // A failed deletion is only logged; the caller goes on to download either way.
        FileUtils::Delete(_cachePath);
    } catch (const std::exception& error) {
        LogUtils::LogWarning("[Download] Can't delete it: " + std::string(error.what()));
    }
    return false;
}

void DownloadTextureTask::writeCache(const engine::net::HttpOperation& request) {
    const std::vector<uint8_t> png = engine::net::PngEncoder::Encode(*request.image());
    try {
        // Thrown to share the log line below. Writing the empty result would leave a file whose
        // mere presence counts as success in a later run without the load flag.
        if (png.empty()) throw std::runtime_error("the picture could not be encoded as PNG");
        FileUtils::Write(_cachePath, png);
    } catch (const std::exception& error) {
        LogUtils::LogWarning("[Download] Can't write the cache file of " + shortUri() + ": " + error.what());
    }
}

void DownloadTextureTask::succeed() {
    _success = true;
    if (_taskManager) _taskManager->ATaskJustSucceeded();
}

std::string DownloadTextureTask::shortUri() const {
    std::string uri = _textureUri;
    // An empty prefix is found at every position and erases nothing, so without this test the loop
    // would never end.
    if (!_toBeRemoveFromTextureUri.empty()) {
        for (size_t at = uri.find(_toBeRemoveFromTextureUri); at != std::string::npos;
             at = uri.find(_toBeRemoveFromTextureUri, at)) {
            uri.erase(at, _toBeRemoveFromTextureUri.size());
        }
    }
    return LogRedaction::Redact(uri);
}

// Addresses come from title data: a control character in one would break the log into forged lines.
void DownloadTextureTask::log(const std::string& text) const {
    std::string shown = text;
    // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
    // there and be replaced as control characters.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    LogUtils::Log("[Download] " + shown);
}
