#pragma once
// An RGBA image in memory, rows top-down (as PNG stores them).
#include <cstdint>
#include <vector>

namespace hl::gl {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes

    /// The pixel at column x, row y counted from the top.
    const uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

} // namespace hl::gl
