/*
 * Owns the pixels of a picture as an ARGB8888 surface, which both constructors ensure, so pixels
 * can be read and written as 32-bit words. Pictures from files also pass through FromLoaded, which
 * bleeds their edges. SetPixel and Blit touch neither the version nor the opacity flag, so a
 * caller finishes a batch of changes with MarkChanged.
 */
#include "platform/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
std::atomic<uint64_t> lastBitmapId{0};

// Takes over `surface`: it comes back as it is or is freed once converted. Null comes back for
// null or when the conversion fails.
SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// A bitmap of what an image loader gave, its edges bled; null when it gave nothing (the sprite or
// texture is then drawn without its picture), with one warning per file and run naming it.
std::shared_ptr<Bitmap> FromLoaded(SDL_Surface* surface, const std::string& path) {
    if (!surface) {
        static std::mutex mutex;
        static std::set<std::string> warned;
        const std::string reason = IMG_GetError();
        std::lock_guard lock(mutex);
        // insert reports true only the first time a path goes in.
        if (warned.insert(path).second) Log::Warning("Cannot load image " + path + ": " + reason);
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>(surface);
    bitmap->BleedEdges();
    return bitmap;
}
}  // namespace

Bitmap::Bitmap(int width, int height) : id_(++lastBitmapId) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface_, nullptr, 0);
    width_ = surface_->w;
    height_ = surface_->h;
}

Bitmap::Bitmap(SDL_Surface* surface) : id_(++lastBitmapId) {
    surface_ = ToArgb(surface);
    // A null or unconvertible surface becomes a 1 x 1 bitmap.
    if (!surface_) surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL blits by the source's blend mode; with none, a Blit from this bitmap copies colour and
    // alpha unmixed.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    width_ = surface_->w;
    height_ = surface_->h;
    computeOpaque();
}

Bitmap::~Bitmap() {
    Renderer::ForgetBitmap(id_);
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Bitmap> Bitmap::Load(const std::string& path) {
    return FromLoaded(IMG_Load(path.c_str()), path);
}

std::shared_ptr<Bitmap> Bitmap::LoadSvg(const std::string& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* surface =
        file ? IMG_LoadSizedSVG_RW(file, std::max(width, 1), std::max(height, 1)) : nullptr;
    // The SVG loader leaves the stream open, so it is closed here.
    if (file) SDL_RWclose(file);
    return FromLoaded(surface, path);
}

uint32_t Bitmap::Pixel(int x, int y) const {
    // BleedEdges relies on this 0 for neighbours beyond the border: it counts them as having no
    // colour.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // The pitch is in bytes and may exceed 4 x width, so the row is found with a byte pointer.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

void Bitmap::SetPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto* row = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
    reinterpret_cast<uint32_t*>(row)[x] = argb;
}

void Bitmap::Blit(const Bitmap& source, int x, int y) {
    SDL_Rect target{x, y, source.width_, source.height_};
    // SDL clips to the target and writes the clipped rectangle back into `target`, hence the local
    // copy.
    SDL_BlitSurface(source.surface_, nullptr, surface_, &target);
}

// Passing false spares the scan over the pixels.
void Bitmap::MarkChanged(bool mayBeOpaque) {
    ++version_;
    if (mayBeOpaque) {
        computeOpaque();
    } else {
        opaque_ = false;
    }
}

void Bitmap::computeOpaque() {
    opaque_ = true;
    for (int y = 0; y < height_ && opaque_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if ((Pixel(x, y) >> 24) != 0xFF) {
                opaque_ = false;
                break;
            }
        }
    }
}

void Bitmap::BleedEdges() {
    if (opaque_) return;
    // Two passes reach the texels that bilinear sampling at up to 2x minification reads.
    for (int pass = 0; pass < 2; ++pass) {
        // The colour each unbled pixel takes this pass; 0 where it stays as it is.
        std::vector<uint32_t> updates(static_cast<size_t>(width_) * height_, 0);
        // The new colours are gathered first and written after the scan, so none spreads further
        // within the same pass. Each pass therefore reaches one pixel outwards.
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const uint32_t p = Pixel(x, y);
                // Unbled means all 32 bits are zero; a transparent pixel that already has a colour
                // keeps it.
                if ((p >> 24) != 0 || (p & 0xFFFFFF) != 0) continue;
                uint32_t r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const uint32_t q = Pixel(x + dx, y + dy);
                        if ((q >> 24) == 0 && (q & 0xFFFFFF) == 0) continue;
                        // The average ignores alpha and leaves it 0: neighbours 0xFFFF0000 and
                        // 0xFF0000FF give 255 / 2 = 127 for red and blue, so 0x007F007F.
                        r += (q >> 16) & 0xFF;
                        g += (q >> 8) & 0xFF;
                        b += q & 0xFF;
                        ++n;
                    }
                }
                // No coloured neighbour yet; the next pass may find one.
                if (n == 0) continue;
                // Keep a non-zero colour so that the pixel is not picked up again as unbled.
                updates[static_cast<size_t>(y) * width_ + x] =
                    std::max<uint32_t>(((r / n) << 16) | ((g / n) << 8) | (b / n), 1);
            }
        }
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (const uint32_t rgb = updates[static_cast<size_t>(y) * width_ + x]) SetPixel(x, y, rgb);
            }
        }
    }
    // Makes renderers upload again. Opacity needs no new scan, as the pixels written stay
    // transparent.
    ++version_;
}

}  // namespace engine
