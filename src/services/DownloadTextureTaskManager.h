#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/DownloadTextureTask.h"

// The set of remote PNG images of one weekly event or holiday offer, each a DownloadTextureTask under
// its PNG file name, with one completion action once every task succeeded after the caller marked
// the list complete. On every new configuration the caller registers each file
// (CheckLoadTextureTask), which clears the marks, and then marks the list complete
// (TextureTasksInited); so a second registration of the list can complete again and call the action
// again. A task once registered stays for the manager's life; destroying the manager ends the runs
// of its tasks. Main thread only.
class DownloadTextureTaskManager {
public:
    // The tasks' runs are routines of `component`.
    explicit DownloadTextureTaskManager(engine::Component* component);
    ~DownloadTextureTaskManager();
    DownloadTextureTaskManager(const DownloadTextureTaskManager&) = delete;
    DownloadTextureTaskManager& operator=(const DownloadTextureTaskManager&) = delete;

    void InitCompleteAction(std::function<void()> action) { _completeAction = std::move(action); }
    // Clears the complete and completed marks.
    void ReIniting();
    // Runs the task of `pngFileName` again (it loads its image unless already loaded), or adds a new
    // one. Clears the marks.
    DownloadTextureTaskManager& CheckLoadTextureTask(const std::string& toBeRemoveFromTextureUri,
                                                     const std::string& pngFileName,
                                                     const std::string& textureUri,
                                                     const std::string& cachePath,
                                                     bool loadTextureIfCacheExists);
    // Creates the task of `pngFileName` (replacing an earlier one, whose runs end) and runs it. Clears
    // the marks.
    DownloadTextureTaskManager& AddLoadTextureTask(const std::string& toBeRemoveFromTextureUri,
                                                   const std::string& pngFileName,
                                                   const std::string& textureUri,
                                                   const std::string& cachePath,
                                                   bool loadTextureIfCacheExists);
    // Marks the list complete and checks for completion at once.
    void TextureTasksInited();
    // The completion check: once the list is marked complete and every task succeeded, marks it
    // completed and calls the completion action (guarded: an action that throws is logged). A check
    // after completion, before the marks are cleared, writes an error line and calls nothing.
    void ATaskJustSucceeded();

    // Every task succeeded (true without tasks).
    bool isAllTasksSucceeded() const;
    // The share of tasks that succeeded, 0 to 1; 1 without tasks, as nothing is left to download.
    float GetPercent() const;
    // The task's texture: its placeholder until the image is loaded. A name never registered throws
    // std::out_of_range.
    std::shared_ptr<engine::Texture> GetTexture(const std::string& pngFileName) const;

    bool textureTasksInited() const { return _textureTasksInited; }
    bool completed() const { return _completed; }

private:
    engine::Ref<engine::Component> _component;
    std::map<std::string, std::shared_ptr<DownloadTextureTask>> _tasks;
    bool _textureTasksInited = false;
    bool _completed = false;
    std::function<void()> _completeAction;
};
