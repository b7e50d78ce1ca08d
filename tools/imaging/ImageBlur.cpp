#include "tools/imaging/ImageBlur.h"

#include <algorithm>
#include <cmath>

namespace {

// One box pass of half-width r along a line of count pixels, stride apart;
// pixels beyond the ends count as transparent.
void BoxLine(const float* in, float* out, int count, size_t stride, int r)
{
    const float scale = 1.0f / float(2 * r + 1);
    float sum[4] = {0, 0, 0, 0};
    for (int i = 0; i <= std::min(r, count - 1); ++i)
        for (int c = 0; c < 4; ++c)
            sum[c] += in[size_t(i) * stride + size_t(c)];
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c)
            out[size_t(i) * stride + size_t(c)] = sum[c] * scale;
        const int enter = i + r + 1, leave = i - r;
        for (int c = 0; c < 4; ++c) {
            if (enter < count)
                sum[c] += in[size_t(enter) * stride + size_t(c)];
            if (leave >= 0)
                sum[c] -= in[size_t(leave) * stride + size_t(c)];
        }
    }
}

}  // namespace

TImage Blur(const TImage& image, float radius)
{
    // Three boxes of half-width r blur like a Gaussian of sigma sqrt(r(r+1)).
    const int r = std::max(0, int(std::lround(radius / 1.7f)));
    if (r == 0 || image.Empty())
        return image;
    TImage a = image, b(image.width, image.height);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < image.height; ++y)
            BoxLine(a.At(0, y), b.At(0, y), image.width, 4, r);
        for (int x = 0; x < image.width; ++x)
            BoxLine(b.At(x, 0), a.At(x, 0), image.height, size_t(image.width) * 4, r);
    }
    return a;
}
