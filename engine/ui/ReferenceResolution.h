#pragma once
// The layout size interfaces are authored for unless they say otherwise: a canvas scaler's
// reference, and the window the UI system and the headless harness start with.

#include "engine/core/Math.h"

namespace engine {

inline constexpr int kReferenceWidth = 1920;
inline constexpr int kReferenceHeight = 1080;
inline constexpr Vector2 kReferenceResolution{kReferenceWidth, kReferenceHeight};

}  // namespace engine
