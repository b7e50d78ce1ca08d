// Image windows from script tables over pictures loaded from files, drawn
// by the window manager on the soft device.

#include "core/windows/widgets/Image.h"
#include "tests/support/WidgetRenderFixture.h"

namespace {

// A 48 x 32 card that shows which way it lies: a dark frame, a red square
// at the top left, a small green one at the top right, a blue bar along the
// bottom.
uint32_t Card(int x, int y)
{
    if (x == 0 || y == 0 || x == 47 || y == 31)
        return 0xFF202020;
    if (x >= 3 && x < 15 && y >= 3 && y < 15)
        return 0xFFC83232;
    if (x >= 36 && x < 45 && y >= 3 && y < 10)
        return 0xFF32A050;
    if (x >= 3 && x < 45 && y >= 24 && y < 29)
        return 0xFF3250C8;
    return 0xFFE8DCC0;
}

// The mask of the card: white inside an ellipse just within its frame.
uint32_t RoundMask(int x, int y)
{
    const float dx = (float(x) + 0.5f - 24) / 22, dy = (float(y) + 0.5f - 16) / 14;
    return dx * dx + dy * dy <= 1 ? 0xFFFFFFFF : 0xFF000000;
}

// Black and white squares of 4 pixels.
uint32_t Checker(int x, int y) { return ((x / 4 + y / 4) % 2) ? 0xFFF0F0F0 : 0xFF101010; }

class ImageWindows : public WidgetRenderFixture {
protected:
    void SetUp() override
    {
        WidgetRenderFixture::SetUp();
        AddPicture("card.png", 48, 32, Card);
        AddPicture("solid.png", 48, 32, Card, false);
        AddPicture("round.png", 48, 32, RoundMask, false);
        AddPicture("checker.png", 16, 16, Checker, false);
    }
    TImage* Image(const std::string& name) { return dynamic_cast<TImage*>(Find(name)); }
};

using GoldenImages = ImageWindows;

TEST_F(GoldenImages, PicturesScaledMirroredTurnedFadedAndMasked)
{
    Run("Bitmap{ name = 'plain', x = 16, y = 16, image = 'card.png' }()");
    Run("Bitmap{ name = 'half', x = 80, y = 16, image = 'card.png', scale = 0.5 }()");
    Run("Bitmap{ name = 'large', x = 120, y = 16, image = 'card.png', scale = 1.5 }()");
    Run("Bitmap{ name = 'mirrored', x = 208, y = 16, image = 'card.png', hflip = true }()");
    Run("Bitmap{ name = 'upsideDown', x = 264, y = 16, image = 'card.png', vflip = true }()");
    Run("Bitmap{ name = 'turned', x = 16, y = 96, image = 'card.png', rotate = true }()");
    Run("Bitmap{ name = 'turnedMirrored', x = 64, y = 96, image = 'card.png', rotate = true, hflip = true }()");
    Run("Bitmap{ name = 'checker', x = 112, y = 96, image = 'checker.png', scale = 5 }()");
    Run("Bitmap{ name = 'faded', x = 120, y = 104, image = 'card.png' }()");
    Run("Bitmap{ name = 'masked', x = 136, y = 136, image = 'solid.png', mask = 'round.png' }()");
    Run("Bitmap{ name = 'maskedAlone', x = 208, y = 96, image = 'solid.png', mask = 'round.png', scale = 2 }()");
    Image("faded")->SetAlpha(0.5f);

    EXPECT_EQ(Image("turned")->GetRect(), TRect(16, 96, 48, 144));
    EXPECT_EQ(Image("large")->GetRect(), TRect(120, 16, 192, 64));
    DrawWindows();
    ExpectFrameGolden("image_looks");
}

TEST_F(ImageWindows, APictureFromAFileSizesTheWindowAndReportsLoaded)
{
    Run("Bitmap{ name = 'pic', x = 4, y = 4, w = 200, h = 200, image = 'card.png', scale = 0.5 }()");
    TImage* image = Image("pic");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetRect(), TRect(4, 4, 28, 20)) << "the picture's size wins over the style's";

    Run("loaded = ImageLoaded( 'pic' ); _SetBitmap( 'pic', 'checker.png', 2 )");
    EXPECT_EQ(Global("loaded"), "true");
    EXPECT_EQ(image->GetRect(), TRect(4, 4, 36, 36));
}

TEST_F(ImageWindows, TextureFlagsFollowTheStyle)
{
    Run("Bitmap{ name = 'solid', image = 'solid.png' }()");
    Run("Bitmap{ name = 'withAlpha', image = 'solid.png', alpha = true }()");
    Run("Bitmap{ name = 'masked', image = 'solid.png', mask = 'round.png' }()");
    EXPECT_FALSE(Image("solid")->GetTexture()->HasAlpha());
    EXPECT_TRUE(Image("solid")->GetFlags() & kWindowOpaque);
    EXPECT_TRUE(Image("withAlpha")->GetTexture()->HasAlpha());
    EXPECT_FALSE(Image("withAlpha")->GetFlags() & kWindowOpaque);
    EXPECT_TRUE(Image("masked")->GetTexture()->HasAlpha());
    EXPECT_NE(Image("masked")->GetTexture(), Image("solid")->GetTexture());
}

TEST_F(ImageWindows, AutoscaleFitsThePictureIntoTheDisplay)
{
    // The display is 320 x 240: the card fits at 320 / 48 = 6.67 across and
    // 240 / 32 = 7.5 down, so the width decides.
    Run("Bitmap{ name = 'fitted', image = 'card.png', autoscale = true }()");
    Run("Bitmap{ name = 'scaled', image = 'card.png', autoscale = true, scale = 2 }()");
    EXPECT_EQ(Image("fitted")->GetWidth(), 320);
    EXPECT_EQ(Image("fitted")->GetHeight(), 213);
    EXPECT_EQ(Image("scaled")->GetWidth(), 96) << "a scale of its own turns autoscale off";
}

}  // namespace
