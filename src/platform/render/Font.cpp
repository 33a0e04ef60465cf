/*
 * Builds a font asset from a regular file and an optional bold one beside it.
 */
#include "platform/render/Font.h"

#include <filesystem>

namespace engine {

Font::Font(std::string path, std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold)
    : Asset(std::move(path)), regular_(std::move(regular)), bold_(std::move(bold)) {}

std::shared_ptr<Font> Font::Load(const std::string& fileName, std::string path) {
    auto regular = FontFace::Open(fileName);
    if (!regular) return nullptr;
    const std::filesystem::path file(fileName);
    const auto boldPath = file.parent_path() / (file.stem().string() + "-Bold" + file.extension().string());
    std::unique_ptr<FontFace> bold;
    // Checked first so that a missing bold file, which is normal, does not log FontFace::Open's
    // error. One that fails to open leaves the bold face null.
    if (std::filesystem::exists(boldPath)) bold = FontFace::Open(boldPath.string());
    if (path.empty()) path = file.stem().string();
    return std::make_shared<Font>(std::move(path), std::move(regular), std::move(bold));
}

const std::shared_ptr<Font>& Font::Default() {
    // A failed load is kept as null and not tried again.
    static const std::shared_ptr<Font> font = Load(TILUNA_FONT_FILE);
    return font;
}

}  // namespace engine
