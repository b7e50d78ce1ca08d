/*
 * SetSizes works out once which picture column and row each scaled pixel samples, and Scale uses
 * those tables to redraw just the scaled pixels a changed area reaches. SetSizes must come first
 * with the picture's size, and after a change of size the scaled picture is black until Scale has
 * covered the whole picture.
 */
#include "host/graphics/presenters/PictureScaler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

std::vector<int> Samples(int from, int to)
{
    std::vector<int> samples(size_t(std::max(to, 0)));
    if (from <= 0 || to <= 0)
        return samples;
    const uint32_t step = uint32_t((uint64_t(from) << 16) / uint64_t(to));
    // Starting half a step in samples at the centres: 2 onto 4 has step 32768 and positions 16384,
    // 49152, 81920 and 114688, giving 0, 0, 1, 1.
    uint64_t at = step / 2;
    for (int& sample : samples) {
        sample = std::min(int(at >> 16), from - 1);
        at += step;
    }
    return samples;
}

}  // namespace

void TPictureScaler::SetSizes(int pictureWidth, int pictureHeight, int width, int height)
{
    // Repeating the same sizes keeps the pixels already scaled.
    if (pictureWidth == mPictureWidth && pictureHeight == mPictureHeight && width == mScaled.width &&
        height == mScaled.height)
        return;
    mPictureWidth = pictureWidth;
    mPictureHeight = pictureHeight;
    mColumns = Samples(pictureWidth, width);
    mRows = Samples(pictureHeight, height);
    mScaled = TArgbImage(std::max(width, 0), std::max(height, 0), 0xFF000000);
}

void TPictureScaler::Reaching(const std::vector<int>& samples, int from, int to, int& first, int& last)
{
    // The samples never decrease along the scaled picture.
    first = int(std::lower_bound(samples.begin(), samples.end(), from) - samples.begin());
    // Searching from 'first' on keeps last from falling below it, so a crossed range comes out
    // empty. With samples 0, 0, 1, 1 the range [1, 2) gives 2 and 4.
    last = int(std::lower_bound(samples.begin() + first, samples.end(), to) - samples.begin());
}

RECT TPictureScaler::Scale(const TArgbImage& picture, const RECT& area)
{
    // The tables hold indices for one picture size; another picture could be read out of bounds.
    if (picture.width != mPictureWidth || picture.height != mPictureHeight)
        return RECT{0, 0, 0, 0};
    int left, right, top, bottom;
    Reaching(mColumns, std::max(area.left, 0), std::min(area.right, mPictureWidth), left, right);
    Reaching(mRows, std::max(area.top, 0), std::min(area.bottom, mPictureHeight), top, bottom);
    if (left >= right || top >= bottom)
        return RECT{0, 0, 0, 0};
    const int* columns = mColumns.data();
    for (int y = top; y < bottom; ++y) {
        uint32_t* out = &mScaled.At(0, y);
        // Rows that sample the same picture row are alike.
        if (y > top && mRows[y] == mRows[y - 1]) {
            // Testing y > top first keeps mRows[y - 1] valid when top is 0, and the row above was
            // already filled by this call.
            std::memcpy(out + left, &mScaled.At(left, y - 1), size_t(right - left) * 4);
            continue;
        }
        const uint32_t* in = picture.pixels.data() + size_t(mRows[y]) * size_t(picture.width);
        for (int x = left; x < right; ++x)
            out[x] = in[columns[x]];
    }
    return RECT{left, top, right, bottom};
}
