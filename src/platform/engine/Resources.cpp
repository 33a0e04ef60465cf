/*
 * Turns a type name and a resource path into a shared asset. A request first looks in the cache;
 * on a miss it runs the loader registered for the type, and what the loader finds is kept. Both
 * built-in loaders get their file through FullPath, which lets an existing overlay entry win over
 * the root. Root, overlay and loaders live in one static object, the assets in EngineContext's
 * store. Cache keys do not name a folder, so changing either folder has to clear the cache.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Template.h"
#include "platform/json/Json.h"

namespace engine {
namespace {

// A missing file gives null silently, while unreadable content is logged. As load does not cache
// null, a broken template is read and reported again on each request.
std::shared_ptr<Asset> loadTemplate(const std::string& path) {
    const std::string file = "templates/" + path + ".json";
    const std::string full = Resources::FullPath(file);
    if (!Files::Exists(full)) return nullptr;
    try {
        return std::make_shared<Template>(path, json::Parse(Files::ReadAllText(full)));
    } catch (const std::exception& e) {
        Log::Error("[Template] " + file + ": cannot read: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<Asset> loadText(const std::string& path) {
    const std::optional<std::string> file = Resources::TextAssetFile(path);
    return file ? std::make_shared<TextAsset>(path, Files::ReadAllText(*file)) : nullptr;
}

// What the host and the asset types set; it stays across EngineContext::Reset.
struct ResourceSetup {
    std::string root;
    std::string overlay;
    std::map<std::string, Resources::Loader, std::less<>> loaders{
        {std::string(Template::kTypeName), loadTemplate}, {std::string(TextAsset::kTypeName), loadText}};
};

ResourceSetup& setup() {
    static ResourceSetup s;
    return s;
}

struct ResourceCache {
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;  // type name + "\n" + path
};

ResourceCache& cache() {
    return EngineContext::Store<ResourceCache>();
}

}  // namespace

const std::string& Resources::Root() {
    static const std::string builtIn = TILUNA_RESOURCE_DIR;
    return setup().root.empty() ? builtIn : setup().root;
}

void Resources::SetRoot(std::string root) {
    setup().root = std::move(root);
    ClearCache();
}

void Resources::SetOverlay(std::string folder) {
    setup().overlay = std::move(folder);
    ClearCache();
}

const std::string& Resources::Overlay() {
    return setup().overlay;
}

std::string Resources::FullPath(std::string_view relative) {
    if (const std::string& overlay = setup().overlay; !overlay.empty()) {
        std::string over = Files::Combine(overlay, relative);
        // The error_code form makes a failed check count as absent, so the root is used instead of
        // an exception leaving here.
        std::error_code ec;
        if (std::filesystem::exists(over, ec)) return over;
    }
    return Files::Combine(Root(), relative);
}

// Overlay and root are both tried for one extension before the next. With notes.json in the
// overlay and notes.txt in the root, "notes" gives the root's notes.txt.
std::optional<std::string> Resources::TextAssetFile(std::string_view path) {
    for (const char* extension : {".txt", ".json", ".csv", ".xml", ".bytes", ""}) {
        std::string full = FullPath(std::string(path) + extension);
        if (Files::Exists(full)) return full;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ResolveInside(std::string_view path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::path(path), ec).lexically_normal();
    if (ec || !resolved.is_absolute()) return std::nullopt;
    const std::string* folders[] = {&Root(), &setup().overlay};
    for (const std::string* folder : folders) {
        if (folder->empty()) continue;
        const fs::path base = fs::weakly_canonical(fs::path(*folder), ec).lexically_normal();
        if (ec) continue;
        const fs::path relative = resolved.lexically_relative(base);
        // Compared part by part, not as text: against /res, /res/a gives "a" and /res itself gives
        // ".", both accepted, while /resx gives "../resx" and is refused.
        if (!relative.empty() && *relative.begin() != "..") {
            std::string text = resolved.string();
            while (text.size() > 1 && text.back() == '/') text.pop_back();
            return text;
        }
    }
    return std::nullopt;
}

void Resources::RegisterLoader(std::string_view typeName, Loader loader) {
    setup().loaders.insert_or_assign(std::string(typeName), std::move(loader));
}

std::shared_ptr<Asset> Resources::load(std::string_view typeName, std::string_view path) {
    auto& assets = cache().assets;
    std::string key = std::string(typeName) + "\n" + std::string(path);
    if (const auto it = assets.find(key); it != assets.end()) return it->second;
    const auto& loaders = setup().loaders;
    const auto loader = loaders.find(typeName);
    if (loader == loaders.end()) {
        Log::Error("[Resources] No loader for " + std::string(typeName) + " (loading \"" + std::string(path) +
                   "\")");
        return nullptr;
    }
    std::shared_ptr<Asset> asset = loader->second(std::string(path));
    // Null is not stored, so a path that was missing is looked up again next time.
    if (asset) assets.emplace(std::move(key), asset);
    return asset;
}

std::shared_ptr<ResourceRequest> Resources::loadAsync(
    std::string_view typeName, std::string_view path,
    std::function<void(const std::shared_ptr<Asset>&)> done) {
    auto request = std::make_shared<ResourceRequest>();
    // The views are copied into strings because they may dangle by the time the queue runs this.
    // The closure also shares the request, so the load completes even when the caller drops it.
    MainThread::Post(
        [request, type = std::string(typeName), path = std::string(path), done = std::move(done)] {
            request->asset_ = load(type, path);
            // Set before the callback, which thus sees a finished request.
            request->done_ = true;
            done(request->asset_);
        });
    return request;
}

std::vector<std::string> Resources::TemplatePaths() {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    const fs::path folder = fs::path(Root()) / "templates";
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // root/templates/SubViews/Coin.json becomes "SubViews/Coin", with forward slashes on every
        // platform.
        std::string relative = fs::relative(it->path(), folder).replace_extension().generic_string();
        paths.push_back(std::move(relative));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void Resources::ClearCache() {
    cache().assets.clear();
}

}  // namespace engine
