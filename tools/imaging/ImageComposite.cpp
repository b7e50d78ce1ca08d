/*
 * Combines and recolours premultiplied pictures pixel by pixel. DrawOver, ApplyLight and ApplyTint
 * change the picture they are given, while Silhouette, Pad and MirrorX return a new one; Pad is a
 * DrawOver onto a larger transparent canvas.
 */
#include "tools/imaging/ImageComposite.h"

#include <algorithm>

void DrawOver(TImage& canvas, const TImage& picture, int x, int y, float opacity)
{
    // The ranges are in picture pixels: with x = -3 drawing starts at picture column 3, and a
    // picture wholly outside the canvas leaves an empty range.
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(picture.width, canvas.width - x);
    const int bottom = std::min(picture.height, canvas.height - y);
    for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px) {
            const float* in = picture.At(px, py);
            float* out = canvas.At(x + px, y + py);
            const float keep = 1.0f - in[3] * opacity;
            for (int c = 0; c < 4; ++c)
                out[c] = in[c] * opacity + out[c] * keep;
        }
}

TImage Silhouette(const TImage& image, const float (&colour)[3], float opacity)
{
    TImage result(image.width, image.height);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const float alpha = image.pixels[i + 3] * opacity;
        for (size_t c = 0; c < 3; ++c)
            result.pixels[i + c] = colour[c] * alpha;
        result.pixels[i + 3] = alpha;
    }
    return result;
}

void ApplyLight(TImage& image, const float (&colour)[3], float strength)
{
    // Alpha is left alone. At strength 0.5 a light channel of 0.6 multiplies by 0.8.
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            image.pixels[i + c] *= 1.0f - strength + strength * colour[c];
}

void ApplyTint(TImage& image, const float (&colour)[3], float strength)
{
    auto brightness = [](const float* c) { return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]; };
    // The floor keeps the division below finite for a black tint.
    const float colourBrightness = std::max(brightness(colour), 0.01f);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        float* pixel = &image.pixels[i];
        // The pixel's brightness already includes its alpha, so the scaled colour comes out
        // premultiplied; capping it at pixel[3] keeps a channel from exceeding its alpha.
        const float scale = brightness(pixel) / colourBrightness;
        for (int c = 0; c < 3; ++c)
            pixel[c] += (std::min(pixel[3], colour[c] * scale) - pixel[c]) * strength;
    }
}

TImage Pad(const TImage& image, int margin)
{
    TImage result(image.width + 2 * margin, image.height + 2 * margin);
    DrawOver(result, image, margin, margin, 1.0f);
    return result;
}

TImage MirrorX(const TImage& image)
{
    TImage result(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            std::copy_n(image.At(x, y), 4, result.At(image.width - 1 - x, y));
    return result;
}
