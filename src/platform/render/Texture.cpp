/*
 * Decodes picture bytes with SDL_image into a Bitmap, bleeds its edges, and only then shares it
 * through a new Texture.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Log.h"

namespace engine {

Texture::Texture(std::string path, std::shared_ptr<Bitmap> bitmap)
    : Asset(std::move(path)), bitmap_(std::move(bitmap)) {}

std::shared_ptr<Texture> Texture::Decode(const std::vector<uint8_t>& bytes, std::string name) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL_image close the stream even when decoding fails, so neither path has to free
    // it.
    SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!surface) {
        Log::Error("Cannot decode picture " + name + ": " + IMG_GetError());
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>(surface);
    bitmap->BleedEdges();
    return std::make_shared<Texture>(std::move(name), std::move(bitmap));
}

}  // namespace engine
