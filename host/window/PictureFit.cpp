/*
 * Finds the largest centred rectangle of the picture's shape inside a window and maps points
 * between the two. Both mappings leave the point alone while a size is not positive.
 */
#include "host/window/PictureFit.h"

#include <cmath>
#include <cstdint>

TPictureFit TPictureFit::Unscaled(int pictureWidth, int pictureHeight)
{
    return TPictureFit{pictureWidth, pictureHeight, 0, 0, pictureWidth, pictureHeight};
}

TPictureFit TPictureFit::Fit(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return Unscaled(pictureWidth, pictureHeight);
    // The smaller of the two factors, compared without rounding: the window
    // is wider than the picture's shape when W * h > H * w.
    const int64_t wide = int64_t(windowWidth) * pictureHeight, tall = int64_t(windowHeight) * pictureWidth;
    // Starts from the whole window and shrinks the side with room to spare: 800 x 600 in 1920 x
    // 1080 gives wide 1152000 and tall 864000, hence width 1440 and x 240.
    TPictureFit fit{pictureWidth, pictureHeight, 0, 0, windowWidth, windowHeight};
    if (wide > tall) {
        fit.width = int(tall / pictureHeight);
        fit.x = (windowWidth - fit.width) / 2;
    } else {
        fit.height = int(wide / pictureWidth);
        fit.y = (windowHeight - fit.height) / 2;
    }
    return fit;
}

void TPictureFit::ToPicture(int& px, int& py) const
{
    if (width <= 0 || height <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // A plain cast would round toward zero and turn a point just left of the picture into pixel 0;
    // floor makes it -1.
    px = int(std::floor(double(px - x) * pictureWidth / width));
    py = int(std::floor(double(py - y) * pictureHeight / height));
}

void TPictureFit::ToWindow(int& px, int& py) const
{
    if (width <= 0 || height <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // Doubling keeps the half pixel in whole numbers: pixel 1 of 800, shown 1440 wide, lies 3 *
    // 1440 / 1600 = 2 points in.
    px = x + int((int64_t(px) * 2 + 1) * width / (2 * int64_t(pictureWidth)));
    py = y + int((int64_t(py) * 2 + 1) * height / (2 * int64_t(pictureHeight)));
}
