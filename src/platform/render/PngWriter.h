#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes 32-bit ARGB pixels (`pitch` pixels from one row to the next) to a PNG file with an alpha
// channel, compressed at the fastest level: screenshots are written while the game runs. False, with
// the reason in `error` and nothing left at `path`, when the file cannot be written.
bool WritePng(const std::string& path, const uint32_t* pixels, int pitch, int width, int height,
              std::string& error);

}  // namespace engine
