/*
 * Keeps the tasks by file name and decides when the whole list is done. Registering a file clears
 * both marks and starts its task; TextureTasksInited then closes the list. From there the
 * completion check runs at that moment and again on each success a task reports, and the action is
 * called when the last one is in.
 */
#include "services/DownloadTextureTaskManager.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/LogUtils.h"
#include "services/GuardedCall.h"

DownloadTextureTaskManager::DownloadTextureTaskManager(engine::Component* component)
    : _component(component) {}

DownloadTextureTaskManager::~DownloadTextureTaskManager() {
    // Tasks hold a plain pointer to this manager and may outlive the map while a run holds them,
    // so each must be told to forget it.
    for (auto& [name, task] : _tasks) task->Stop();
}

void DownloadTextureTaskManager::ReIniting() {
    _completed = false;
    _textureTasksInited = false;
}

DownloadTextureTaskManager& DownloadTextureTaskManager::CheckLoadTextureTask(
    const std::string& toBeRemoveFromTextureUri, const std::string& pngFileName,
    const std::string& textureUri, const std::string& cachePath, bool loadTextureIfCacheExists) {
    // Cleared before the task runs: a task that succeeds at once would otherwise be checked
    // against a list still being registered.
    ReIniting();
    const auto task = _tasks.find(pngFileName);
    if (task == _tasks.end()) {
        return AddLoadTextureTask(toBeRemoveFromTextureUri, pngFileName, textureUri, cachePath,
                                  loadTextureIfCacheExists);
    }
    // Held while it runs: a task that succeeds at once may complete the list, whose action may
    // re-register it.
    const std::shared_ptr<DownloadTextureTask> running = task->second;
    // A known task keeps the address and cache path it was created with; only the load flag of
    // this call reaches it.
    running->CheckLoadTextureTask(loadTextureIfCacheExists);
    return *this;
}

DownloadTextureTaskManager& DownloadTextureTaskManager::AddLoadTextureTask(
    const std::string& toBeRemoveFromTextureUri, const std::string& pngFileName,
    const std::string& textureUri, const std::string& cachePath, bool loadTextureIfCacheExists) {
    ReIniting();
    auto task = std::make_shared<DownloadTextureTask>(this, _component.Get(), toBeRemoveFromTextureUri,
                                                      textureUri, cachePath);
    std::shared_ptr<DownloadTextureTask>& slot = _tasks[pngFileName];
    // The earlier task is stopped first, so it can't report to the manager after losing its place.
    // The new one is in the map before it runs, so a completion check made during its start counts
    // it.
    if (slot) slot->Stop();
    slot = task;
    task->CheckLoadTextureTask(loadTextureIfCacheExists);
    return *this;
}

void DownloadTextureTaskManager::TextureTasksInited() {
    _textureTasksInited = true;
    // Tasks may all have succeeded before the list was closed, and then no later success would
    // trigger the check.
    ATaskJustSucceeded();
}

void DownloadTextureTaskManager::ATaskJustSucceeded() {
    if (!_textureTasksInited) return;
    if (_completed) {
        LogUtils::LogRed("[DownloadTaskManager] error: _completed true but TaskJustSucceeded() called.");
        return;
    }
    if (!isAllTasksSucceeded()) return;
    // Set before the action runs, because the action may register the list again and clear the
    // marks; setting it afterwards would undo that.
    _completed = true;
    GuardedCall::Run("[DownloadTaskManager] completion action", _completeAction);
}

bool DownloadTextureTaskManager::isAllTasksSucceeded() const {
    return std::all_of(_tasks.begin(), _tasks.end(),
                       [](const auto& entry) { return entry.second->Success(); });
}

float DownloadTextureTaskManager::GetPercent() const {
    if (_tasks.empty()) return 1.0f;
    // With 3 of 4 tasks done the result is 0.75. A file merely found in the cache counts as done
    // too.
    const auto done = std::count_if(_tasks.begin(), _tasks.end(),
                                    [](const auto& entry) { return entry.second->Success(); });
    return static_cast<float>(done) / static_cast<float>(_tasks.size());
}

std::shared_ptr<engine::Texture> DownloadTextureTaskManager::GetTexture(
    const std::string& pngFileName) const {
    const auto task = _tasks.find(pngFileName);
    if (task == _tasks.end()) {
        throw std::out_of_range("[DownloadTaskManager] No texture named \"" + pngFileName + "\"");
    }
    return task->second->Texture();
}
