#pragma once
// How a host resamples a bitmap that it draws at another size; an icon
// (TIcon) keeps one for its working copy. Nothing in the libraries stretches
// a bitmap itself.

#include <cstdint>

enum class TStretchFilter : uint8_t {
  sfNearest,  // nearest pixel
  sfDraft,    // fast box average, for previews and small icons
  sfLinear,   // bilinear
};
