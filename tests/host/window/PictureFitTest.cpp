// The game's picture on a window of another size keeps its shape, and a
// pointer over the window is taken back to the pixel the player sees.

#include "host/window/PictureFit.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureFit, ThePictureFillsOneSideAndIsCentredOnTheOther)
{
    struct TCase {
        int windowWidth, windowHeight;
        TPictureFit fit;
    } const cases[] = {
        {1920, 1080, {1024, 768, 240, 0, 1440, 1080}},  // a wide desktop: bars left and right
        {1280, 1024, {1024, 768, 0, 32, 1280, 960}},    // a taller one: bars above and below
        {2048, 1536, {1024, 768, 0, 0, 2048, 1536}},    // the same shape
        {1024, 768, {1024, 768, 0, 0, 1024, 768}},      // the same size
        {0, 768, {1024, 768, 0, 0, 1024, 768}},         // no window yet
    };
    for (const TCase& c : cases) {
        const TPictureFit fit = TPictureFit::Fit(1024, 768, c.windowWidth, c.windowHeight);
        EXPECT_EQ((std::vector<int>{fit.x, fit.y, fit.width, fit.height}),
                  (std::vector<int>{c.fit.x, c.fit.y, c.fit.width, c.fit.height}))
            << c.windowWidth << "x" << c.windowHeight;
    }
    EXPECT_FALSE(TPictureFit::Fit(1024, 768, 1024, 768).Scaled());
    EXPECT_TRUE(TPictureFit::Fit(1024, 768, 1920, 1080).Scaled());
}

TEST(PictureFit, WindowPointsGoBackToThePicturesPixels)
{
    const TPictureFit fit = TPictureFit::Fit(1024, 768, 1920, 1080);
    struct TCase {
        int x, y, pictureX, pictureY;
    } const cases[] = {
        {240, 0, 0, 0},          // the picture's corner
        {1679, 1079, 1023, 767}, // its last pixel
        {960, 540, 512, 384},    // the middle
        {100, 500, -100, 355},   // on the left bar: outside the picture
        {1919, 0, 1193, 0},      // on the right bar
    };
    for (const TCase& c : cases) {
        int x = c.x, y = c.y;
        fit.ToPicture(x, y);
        EXPECT_EQ(x, c.pictureX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.pictureY) << c.x << "," << c.y;
    }
    // And each pixel's middle back to itself.
    for (int p : {0, 1, 511, 1023}) {
        int x = p, y = p % 768;
        fit.ToWindow(x, y);
        fit.ToPicture(x, y);
        EXPECT_EQ(x, p);
        EXPECT_EQ(y, p % 768);
    }
    // Nothing fitted yet: points stay as they are.
    int x = 5000, y = -3;
    TPictureFit().ToPicture(x, y);
    EXPECT_EQ(x, 5000);
    EXPECT_EQ(y, -3);
}

}  // namespace
