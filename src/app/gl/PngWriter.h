#pragma once
// Screenshots: RGBA pixels to a PNG file.
#include <string>

#include "app/gl/Image.h"

namespace hl::gl {

/// Writes `image` (rows top-down) as an 8-bit RGBA PNG; false with a message on failure.
bool writePng(const std::string& path, const RgbaImage& image, std::string* error = nullptr);

} // namespace hl::gl
