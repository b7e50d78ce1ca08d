#pragma once
// The game's picture scaled onto a window of another size, kept between
// frames so that a change scales again only the window pixels it reaches.
// Nearest samples in 16.16 steps, each window pixel taking the picture pixel
// under its centre: the pixels SDL's scaled blit gives for the whole picture.

#include "host/graphics/api/DxTypes.h"
#include "host/graphics/pixels/ArgbImage.h"

#include <vector>

class TPictureScaler {
public:
    // A picture of that size scaled to width x height; the scaled picture
    // is black until scaled.
    void SetSizes(int pictureWidth, int pictureHeight, int width, int height);
    // Scales the picture's pixels inside 'area' (picture coordinates) again;
    // gives the part of the scaled picture that changed (empty when none).
    RECT Scale(const TArgbImage& picture, const RECT& area);
    const TArgbImage& Scaled() const { return mScaled; }

private:
    // The scaled pixels [first, last) whose samples fall in [from, to).
    static void Reaching(const std::vector<int>& samples, int from, int to, int& first, int& last);

    int mPictureWidth = 0, mPictureHeight = 0;
    // The picture's column of each scaled column, its row of each scaled row.
    std::vector<int> mColumns, mRows;
    TArgbImage mScaled;
};
