#pragma once

#include "core/graphics/Sprite.h"

class TWindowStyle;

// The style keys of one picture of a scene window: the picture's name, and
// the width, height, left and top of the rectangle it fills.
struct TImageLayerKeys {
    const char* image;
    const char* width;
    const char* height;
    const char* x;
    const char* y;
};

inline constexpr TImageLayerKeys kBackgroundLayer{"bgimage", "BGw", "BGh", "BGx", "BGy"};
inline constexpr TImageLayerKeys kForegroundLayer{"fg", "fgW", "fgH", "fgx", "fgy"};
inline constexpr TImageLayerKeys kSecondForegroundLayer{"fg2", "fg2W", "fg2H", "fg2x", "fg2y"};
inline constexpr TImageLayerKeys kDoorLayer{"ajto", "ajtoW", "ajtoH", "ajtox", "ajtoy"};
// The open door fills the closed door's rectangle.
inline constexpr TImageLayerKeys kSecondDoorLayer{"ajto2", "ajtoW", "ajtoH", "ajtox", "ajtoy"};

// A layer-0 sprite of the picture centred in its rectangle (missing sizes and
// places read as 0); null when the style names no picture. A picture that
// fails to load leaves a sprite that draws nothing.
TSpritePtr MakeImageLayer(const TWindowStyle& style, const TImageLayerKeys& keys);
