#pragma once
// Conversions of single pixels between the encodings the asset tool meets.

#include <cstdint>

#include "tools/assets/image/Image.h"

namespace assets {

float SrgbToLinear(float encoded);
float LinearToSrgb(float linear);

// Premultiplied 8-bit colour (each channel already multiplied by alpha) to straight alpha,
// rounded to the nearest value. A fully transparent pixel becomes transparent black.
Rgba8 Unpremultiply(Rgba8 premultiplied);

}  // namespace assets
