/*
 * Turns resource paths into sprites, textures and fonts, and picks the bitmap a sprite is drawn
 * with. The three loaders are handed to Resources while static objects are initialised; they
 * return null when no file is found or a picture cannot be decoded. LoadSprite asks the folder's
 * manifest first and falls back to a .png or .svg beside the path. A PNG sprite holds its decoded
 * bitmap from the start, while an SVG sprite holds a file name and BitmapFor fills a cache of
 * rasters as sizes are asked for.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

constexpr int kMaxSvgPixels = 4096;

// The manifest of one sprite folder, read once per folder.
const nlohmann::json* ManifestEntry(const std::string& folder, const std::string& name) {
    struct Manifests {
        std::map<std::string, nlohmann::json> byFolder;
    };
    auto& manifests = EngineContext::Store<Manifests>().byFolder;
    auto it = manifests.find(folder);
    // A missing or unreadable manifest is stored as a null value, so later sprites of the folder
    // find that value and the file is neither read nor reported again.
    if (it == manifests.end()) {
        nlohmann::json manifest;
        const std::string file =
            Resources::FullPath(folder.empty() ? "manifest.json" : folder + "/manifest.json");
        if (Files::Exists(file)) {
            try {
                manifest = json::ParseAs<nlohmann::json>(Files::ReadAllText(file));
            } catch (const std::exception& e) {
                Log::Error("[Sprite] " + file + ": cannot read: " + e.what());
            }
        }
        it = manifests.emplace(folder, std::move(manifest)).first;
    }
    const nlohmann::json& manifest = it->second;
    // The JSON library's const operator[] needs a key that exists, so contains is asked before the
    // lookup.
    if (!manifest.is_object() || !manifest.contains("sprites") || !manifest["sprites"].contains(name))
        return nullptr;
    // Points into the stored manifest, which keeps its place in the map when other folders are
    // added.
    return &manifest["sprites"][name];
}

std::shared_ptr<Asset> LoadSprite(const std::string& path) {
    const std::filesystem::path p(path);
    // "sprites/ui/button" gives the folder "sprites/ui", whose manifest is searched, and the name
    // "button".
    const std::string folder = p.parent_path().generic_string(), name = p.filename().string();
    // An entry that is found decides alone: a bad field or an undecodable bitmap gives null,
    // without trying the .png or .svg named after the path.
    if (const nlohmann::json* entry = ManifestEntry(folder, name)) {
        try {
            const std::string file = Resources::FullPath((folder.empty() ? "" : folder + "/") +
                                                         entry->at("file").get<std::string>());
            // Both numbers must be present, since at throws without them, but they are used for an
            // SVG; a bitmap sprite takes its size from the bitmap.
            const Vector2 size{entry->at("width").get<float>(), entry->at("height").get<float>()};
            Sprite::Border border;
            if (entry->contains("border")) {
                const auto& b = entry->at("border");
                border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                          b.at(3).get<float>()};
            }
            if (file.ends_with(".svg")) return Sprite::FromSvg(path, file, size, border);
            auto bitmap = Bitmap::Load(file);
            return bitmap ? Sprite::FromBitmap(path, std::move(bitmap), border) : nullptr;
        } catch (const std::exception& e) {
            Log::Error("[Sprite] " + folder + "/manifest.json: " + name + ": " + e.what());
            return nullptr;
        }
    }
    if (const std::string png = Resources::FullPath(path + ".png"); Files::Exists(png)) {
        auto bitmap = Bitmap::Load(png);
        return bitmap ? Sprite::FromBitmap(path, std::move(bitmap)) : nullptr;
    }
    if (const std::string svg = Resources::FullPath(path + ".svg"); Files::Exists(svg)) {
        // Rasterised here just to learn the size; the probe is dropped, and BitmapFor makes the
        // rasters that are drawn.
        auto probe = Bitmap::LoadSvg(svg, 0, 0);
        if (!probe) return nullptr;
        return Sprite::FromSvg(path, svg,
                               {static_cast<float>(probe->width()), static_cast<float>(probe->height())});
    }
    return nullptr;
}

std::shared_ptr<Asset> LoadTexture(const std::string& path) {
    // The first extension that has a file wins, and if that file cannot be decoded the result is
    // null, not the next extension.
    for (const char* extension : {".png", ".jpg", ".svg"}) {
        const std::string file = Resources::FullPath(path + extension);
        if (!Files::Exists(file)) continue;
        auto bitmap =
            std::string_view(extension) == ".svg" ? Bitmap::LoadSvg(file, 0, 0) : Bitmap::Load(file);
        return bitmap ? std::make_shared<Texture>(path, std::move(bitmap)) : nullptr;
    }
    return nullptr;
}

// One warning per file and run: a missing font is asked for by every text that names it.
void warnOnce(const std::string& file, const std::string& text) {
    static std::set<std::string> warned;
    if (warned.insert(file).second) Log::Warning(text);
}

std::shared_ptr<Asset> LoadFont(const std::string& path) {
    // "fonts/<key>" names an entry of the fonts manifest; anything else is a .ttf file under resources.
    std::string file = Resources::FullPath(path + ".ttf");
    const std::string manifestFile = Resources::FullPath("fonts/manifest.json");
    if (path.starts_with("fonts/")) {
        if (!Files::Exists(manifestFile)) {
            warnOnce(manifestFile, "[Font] There is no font manifest " + manifestFile +
                                       "; fonts are looked for as .ttf files beside it");
        } else {
            try {
                const auto manifest = json::ParseAs<nlohmann::json>(Files::ReadAllText(manifestFile));
                // Drops the six characters of "fonts/", so "fonts/title" looks up "title"; an
                // absent key leaves the file as fonts/title.ttf under resources.
                const std::string key = path.substr(6);
                if (manifest.contains("fonts") && manifest["fonts"].contains(key)) {
                    file = manifest["fonts"][key].at("file").get<std::string>();
                }
            } catch (const std::exception& e) {
                warnOnce(manifestFile,
                         "[Font] Cannot read the font manifest " + manifestFile + ": " + e.what());
            }
        }
    }
    if (!Files::Exists(file)) {
        warnOnce(file,
                 "[Font] There is no font file " + file + " for \"" + path + "\"; texts keep their font");
        return nullptr;
    }
    return Font::Load(file, path);
}

// The lambda runs during static initialisation, whose order between source files is not fixed, so
// RegisterLoader must not depend on another file's static objects being ready.
[[maybe_unused]] const bool loadersRegistered = [] {
    Resources::RegisterLoader(Sprite::kTypeName, LoadSprite);
    Resources::RegisterLoader(Texture::kTypeName, LoadTexture);
    Resources::RegisterLoader(Font::kTypeName, LoadFont);
    return true;
}();

}  // namespace

Sprite::Sprite(std::string path, Vector2 size, Border border)
    : Asset(std::move(path)), size_(size), border_(border) {}

std::shared_ptr<Sprite> Sprite::FromBitmap(std::string path, std::shared_ptr<Bitmap> bitmap, Border border) {
    const Vector2 size{static_cast<float>(bitmap->width()), static_cast<float>(bitmap->height())};
    // The private constructor is out of reach of make_shared, hence the plain new. The size is
    // read before the bitmap is moved away, and the bitmap must not be null.
    std::shared_ptr<Sprite> sprite(new Sprite(std::move(path), size, border));
    sprite->bitmap_ = std::move(bitmap);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string path, std::string file, Vector2 size, Border border) {
    std::shared_ptr<Sprite> sprite(new Sprite(std::move(path), size, border));
    sprite->svgFile_ = std::move(file);
    return sprite;
}

// Returns a pointer owned by the sprite. For an SVG the scale becomes a step number: 1.5 gives
// log2(1.5) * 4 = 2.34, rounded up to step 3, a raster of 2^(3/4) = 1.68 times the native size.
// Steps run from -16 to 16, so rasters range from a sixteenth to sixteen times that size, before
// the limit in pixels.
const Bitmap* Sprite::BitmapFor(float scale) const {
    if (svgFile_.empty()) return bitmap_.get();
    // Quarter-octave steps, rounded up so that the raster is never magnified by more than a step.
    const int step =
        std::clamp(static_cast<int>(std::ceil(std::log2(std::max(scale, 1e-3f)) * 4.0f - 0.01f)), -16, 16);
    auto it = rasters_.find(step);
    if (it == rasters_.end()) {
        const float s = std::exp2(step / 4.0f);
        const int w = std::clamp(static_cast<int>(std::ceil(size_.x * s)), 1, kMaxSvgPixels);
        const int h = std::clamp(static_cast<int>(std::ceil(size_.y * s)), 1, kMaxSvgPixels);
        // A file that failed to decode is not tried (and reported) again at other sizes.
        if (undecodable_) return nullptr;
        // A failed raster is stored as null too, so asking for the same step again ends at the
        // lookup above.
        it = rasters_.emplace(step, Bitmap::LoadSvg(svgFile_, w, h)).first;
        undecodable_ = it->second == nullptr;
    }
    return it->second.get();
}

}  // namespace engine
