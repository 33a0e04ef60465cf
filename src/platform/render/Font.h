#pragma once

#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/render/FontFace.h"

namespace engine {

// A font asset (resource path "fonts/regular" and the like, or the game's font by default): a regular face
// and, when a bold file sits beside it ("Name-Bold.ttf" next to "Name.ttf"), a bold face; without one, bold
// text uses the regular face. Texts keep a Ref to it.
class Font final : public Asset {
    ENGINE_TYPE_NAME(Font)

public:
    // Null, with an error line, when the regular file cannot be opened. `path` is the resource path it
    // is known by (the file's stem when empty).
    static std::shared_ptr<Font> Load(const std::string& file, std::string path = {});
    // The game's font (TILUNA_FONT_FILE), loaded once.
    static const std::shared_ptr<Font>& Default();

    FontFace& regular() const { return *regular_; }
    FontFace& face(bool bold) const { return bold && bold_ ? *bold_ : *regular_; }
    bool hasBold() const { return bold_ != nullptr; }

    Font(std::string path, std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold);

private:
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
};

}  // namespace engine
