#pragma once
// Drawing into a texture is done on the screen's target and copied back into
// the texture afterwards. These are the copies, from a target surface of any
// of the display's depths (15, 16, 24 or 32 bits) into a texture's 32-bit
// pixels, and the switch of the device's render target to another surface.
// A texture that cannot be locked is left untouched.

#include "core/base/Rect.h"
#include "core/graphics/Texture.h"
#include "host/graphics/api/DirectDraw.h"

class TPlatformData;

// An empty texture with alpha to draw into, cleared; null without a display.
TTexturePtr MakeRenderTargetTexture(int32_t width, int32_t height);
// The device surface of the texture's image; null without one.
IDirectDrawSurface7* GetTextureSurface(const TTexturePtr& texture);
// Alpha 255 in every texel of a texture that has alpha.
void MakeTextureOpaque(const TTexturePtr& texture);
// The target's colours over the rectangle into the same rectangle of the
// texture, opaque: through the surfaces' device contexts when they can be
// had, else pixel by pixel, cut to the texture.
void CopyTargetToTexture(IDirectDrawSurface7* target, const TRect& rect, const TTexturePtr& texture);
// The target's red channel (the drawn mask of the mask mode) into the alpha
// of a texture that has alpha, from the top-left corner of both.
void CopyTargetAlphaToTexture(IDirectDrawSurface7* target, const TTexturePtr& texture);
// Makes the surface the device's render target with the display rectangle
// and viewport fitted to it; false when the device refuses the surface
// (nothing changed). A viewport the device refuses is retried as the whole
// surface and does not count as a failure.
bool SetRenderTargetSurface(TPlatformData& display, IDirectDrawSurface7* current, IDirectDrawSurface7* surface);
