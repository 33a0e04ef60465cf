#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/net/HttpOperation.h"

namespace engine {
class Texture;
}
class DownloadTextureTaskManager;

// One remote PNG image of a DownloadTextureTaskManager: loaded from its cache file when that exists,
// else downloaded (and then written as PNG to the cache file), retried while it fails. The task's runs
// are frame-driven routines of the given component and end with it.
//
// A run first looks at the cache file: with the load flag it decodes the file into the texture (a file
// that does not decode is deleted and the image downloaded again), without it the file's presence is
// enough. Otherwise it downloads: over https, or from a file address (the embedded content), or over
// http on a loopback host (local servers); any other address is refused with a log line and never
// asked. A failed download is retried after 4 to 7 s of real time, each further failure doubling the
// wait up to 60 s; an answer of 4xx other than 408 and 429 ends the retries of that file. The cache is
// used only when the cache file's name and its folder's name follow CacheFileName's rule; otherwise the
// image is downloaded and never written. A cache file that cannot be written is logged; the task still
// succeeds with the image in memory. Log lines are "[Download] " + text, with addresses shown without
// the task's prefix. Main thread only.
class DownloadTextureTask : public std::enable_shared_from_this<DownloadTextureTask> {
public:
    static constexpr float kMaxRetryWaitSeconds = 60.0f;

    // `toBeRemoveFromTextureUri`: the part of the address that log lines leave out.
    DownloadTextureTask(DownloadTextureTaskManager* taskManager, engine::Component* script,
                        std::string toBeRemoveFromTextureUri, std::string textureUri, std::string cachePath);
    ~DownloadTextureTask();
    DownloadTextureTask(const DownloadTextureTask&) = delete;
    DownloadTextureTask& operator=(const DownloadTextureTask&) = delete;

    // Starts a run, unless the image is already loaded. A run started while another still downloads is
    // a second, independent one.
    void CheckLoadTextureTask(bool loadTextureIfCacheExists);
    // Ends every run; the manager hears nothing more from this task.
    void Stop();

    // A 2 x 2 placeholder until the image is loaded.
    const std::shared_ptr<engine::Texture>& Texture() const { return _texture; }
    // The image was downloaded, loaded from the cache file, or the cache file was found. Never cleared.
    bool Success() const { return _success; }
    const std::string& cachePath() const { return _cachePath; }

private:
    struct Run;

    engine::Wait step(Run& run);
    engine::Wait startDownload(Run& run);
    engine::Wait downloaded(Run& run);
    // Decodes the cache file into the texture; false when it does not decode (the file is then deleted).
    bool loadCache();
    void writeCache(const engine::net::HttpOperation& request);
    void succeed();
    // The address without the prefix, secrets in it hidden, for log lines.
    std::string shortUri() const;
    void log(const std::string& text) const;

    std::shared_ptr<engine::Texture> _texture;
    bool _success = false;
    bool _textureIsApplied = false;
    std::string _textureUri;
    std::string _toBeRemoveFromTextureUri;
    std::string _cachePath;
    bool _cacheAllowed = false;  // the cache path's names follow the rule
    bool _loadTextureIfCacheExists = false;
    DownloadTextureTaskManager* _taskManager;  // null once stopped
    engine::Ref<engine::Component> _script;
    std::vector<engine::RoutineId> _runs;
    std::vector<engine::net::HttpHandle> _requests;  // of the runs, for Stop
};
