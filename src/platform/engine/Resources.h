#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

// An asynchronous load: done on a later frame (never inside the call), with the asset or null.
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    // 0 until done, then 1.
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Null while loading and when nothing was found.
    const std::shared_ptr<Asset>& asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

private:
    friend class Resources;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};

// Assets by resource path, relative to the resource root and without extension ("SubViews/Coin",
// "app_configs"). Each asset class has a loader, found by the class's type name; a loaded asset stays
// cached for the run. Built in: Template (resources/templates/<path>.json) and TextAsset
// (resources/<path> with .txt, .json, .csv, .xml, .bytes or no extension, tried in that order). Sprites,
// textures, audio clips and fonts add their loaders with RegisterLoader. Main thread only.
class Resources {
public:
    // Finds and reads the asset for a resource path; null when there is none. It reports bad content
    // itself (engine::Log, with the file).
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& path)>;

    // TILUNA_RESOURCE_DIR unless SetRoot chose another; an empty path restores it.
    static const std::string& Root();
    static void SetRoot(std::string root);
    // A folder looked in before the root, for what it holds (a test's own templates over the game's
    // resources); empty: none. Forgets the cached assets.
    static void SetOverlay(std::string folder);
    static const std::string& Overlay();
    // overlay + "/" + relative when that file or folder exists, else root + "/" + relative.
    static std::string FullPath(std::string_view relative);
    // The file a text asset of that path is read from (the first of its extensions that exists, as
    // Load reads it); none when there is none.
    static std::optional<std::string> TextAssetFile(std::string_view path);
    // The path with its links, "." and ".." resolved, when it names the root or the overlay or lies
    // inside one of them (the path need not exist); none otherwise.
    static std::optional<std::string> ResolveInside(std::string_view path);

    // Installs (or replaces) the loader of an asset class, named by its type name.
    static void RegisterLoader(std::string_view typeName, Loader loader);

    // The asset, or null when it does not exist (nothing is logged for a missing one).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(load(T::kTypeName, path));
    }
    // Starts a load that completes on the next frame, at the main-thread queue's drain; `done` (may be
    // empty) then receives the asset or null.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path,
                                                      std::function<void(std::shared_ptr<T>)> done = {}) {
        return loadAsync(T::kTypeName, path, [done = std::move(done)](const std::shared_ptr<Asset>& asset) {
            if (done) done(std::dynamic_pointer_cast<T>(asset));
        });
    }
    // Resource paths of every template file under the root, sorted ("HomeView", "SubViews/Coin").
    static std::vector<std::string> TemplatePaths();
    // Forgets every cached asset (they are loaded again on the next request).
    static void ClearCache();

private:
    static std::shared_ptr<Asset> load(std::string_view typeName, std::string_view path);
    static std::shared_ptr<ResourceRequest> loadAsync(
        std::string_view typeName, std::string_view path,
        std::function<void(const std::shared_ptr<Asset>&)> done);
};

}  // namespace engine
