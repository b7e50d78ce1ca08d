// Image windows without a display: their size from the picture, the
// opaque flag, and what a script table gives them. Pictures loaded from
// files and their looks are tested on the soft device (ImageWindowTest.cpp).

#include <cmath>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "core/windows/widgets/Image.h"
#include "tests/core/support/WindowScriptFixture.h"

namespace {

class Images : public WindowScriptFixture {
protected:
    // A picture of the size without pixels, with or without alpha.
    static TTexturePtr Picture(int32_t width, int32_t height, bool alpha = false)
    {
        auto texture = std::make_shared<TTexture>();
        texture->SetSize(width, height);
        texture->SetFlags(alpha ? TTexture::kAlpha : 0);
        return texture;
    }
    TImage* MakeImage()
    {
        auto* image = new TImage(true);
        // The window is handed to the root. Tests keep a plain pointer and do not delete it.
        root->AddChild(image, false);
        return image;
    }
    // Draws a frame, after which nothing waits to be redrawn.
    void DrawFrame() { Idle(TWindowManager::kBackgroundDrawPeriod); }
};

TEST_F(Images, TheWindowTakesTheScaledPictureSizeWithSidesSwappedWhenTurned)
{
    // A side of 3 at scale 0.5 is 1.5 and must come out as 2, so sizes are not simply cut off. The
    // last two rows cannot be held by an int32_t, and a plain cast of them is undefined in C++, so
    // the test pins the result to INT32_MIN.
    const struct {
        int32_t width, height;
        float scale;
        bool rotated;
        int32_t expectedWidth, expectedHeight;
    } cases[] = {
        {100, 50, 0.5f, false, 50, 25},
        {100, 50, 0.5f, true, 25, 50},
        {3, 3, 0.5f, false, 2, 2},
        {64, 32, 1.0f, false, 64, 32},
        // A script's absurd scale converts as the scripts' numbers do.
        {64, 32, 1e30f, false, INT32_MIN, INT32_MIN},
        {64, 32, std::nanf(""), false, INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cases) {
        TImage* image = MakeImage();
        // Turned before there is a picture, which does not resize by itself, so SetImage has to
        // apply both the scale and the swap.
        image->SetRotate(c.rotated);
        image->SetImage(Picture(c.width, c.height), c.scale);
        EXPECT_EQ(image->GetWidth(), c.expectedWidth) << c.width << "x" << c.height << " at " << c.scale;
        EXPECT_EQ(image->GetHeight(), c.expectedHeight) << c.width << "x" << c.height << " at " << c.scale;
    }
}

TEST_F(Images, TurningResizesOnlyOnAChangeAndWithAPicture)
{
    TImage* image = MakeImage();
    image->SetSize(30, 20);
    image->SetRotate(true);
    EXPECT_EQ(image->GetWidth(), 30) << "no picture, no resize";
    image->SetImage(Picture(100, 50), 1.0f);
    EXPECT_EQ(image->GetWidth(), 50);

    // 7 x 7 matches neither 100 x 50 nor 50 x 100, so a resize would show.
    image->SetSize(7, 7);
    // Clears the dirty state left by the calls above, so that IsDirty below answers for SetRotate
    // alone.
    DrawFrame();
    image->SetRotate(true);
    EXPECT_EQ(image->GetWidth(), 7);
    EXPECT_FALSE(manager->IsDirty());
    // The new size comes from the picture and not from swapping the current 7 x 7.
    image->SetRotate(false);
    EXPECT_EQ(image->GetWidth(), 100);
    EXPECT_EQ(image->GetHeight(), 50);
    EXPECT_TRUE(manager->IsDirty());
}

TEST_F(Images, OnlyAFullAlphaOverAPictureWithoutAlphaIsOpaque)
{
    TImage* image = MakeImage();
    // A new image counts as opaque although it has no picture yet. Setting no picture explicitly,
    // as in the last row below, takes the flag away.
    EXPECT_TRUE(image->GetFlags() & kWindowOpaque);
    EXPECT_TRUE(image->GetFlags() & kWindowOffscreen);
    EXPECT_FALSE(TImage(false).GetFlags() & kWindowOffscreen);

    const struct {
        bool picture, pictureAlpha;
        float alpha;
        bool opaque;
    } cases[] = {
        {true, false, 1.0f, true},
        {true, false, 0.5f, false},
        {true, true, 1.0f, false},
        {false, false, 1.0f, false},
    };
    // The rows share one image. The third returns to full alpha after the 0.5 of the second, so
    // only the picture's own alpha can keep the flag off there.
    for (const auto& c : cases) {
        image->SetImage(c.picture ? Picture(8, 8, c.pictureAlpha) : nullptr, 1.0f);
        image->SetAlpha(c.alpha);
        EXPECT_EQ((image->GetFlags() & kWindowOpaque) != 0, c.opaque)
            << "picture " << c.picture << ", its alpha " << c.pictureAlpha << ", alpha " << c.alpha;
        EXPECT_EQ(image->GetAlpha(), c.alpha);
    }
}

TEST_F(Images, AScriptTableGivesTheLooksAndAMissingPictureKeepsTheStyleSize)
{
    Run("Bitmap{ name = 'plain', x = 5, y = 6, w = 30, h = 20, image = 'missing.png', scale = 2 }()");
    Run("Bitmap{ name = 'turned', w = 30, h = 20, hflip = true, vflip = true, rotate = true, alpha = true }()");
    auto* plain = dynamic_cast<TImage*>(root->FindChild("plain"));
    auto* turned = dynamic_cast<TImage*>(root->FindChild("turned"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(turned, nullptr);

    // 5 + 30 = 35 and 6 + 20 = 26: the scale of 2 is remembered but does not enlarge the style's
    // size while there is no picture.
    EXPECT_EQ(plain->GetRect(), TRect(5, 6, 35, 26));
    EXPECT_EQ(plain->GetTexture(), nullptr);
    EXPECT_EQ(plain->GetScale(), 2.0f);
    EXPECT_EQ(plain->GetFlip(), 0u);
    EXPECT_FALSE(plain->IsRotated());
    // A picture that fails to load leaves the flag as a new image has it.
    EXPECT_TRUE(plain->GetFlags() & kWindowOpaque);

    EXPECT_EQ(turned->GetFlip(), TImage::kFlipHorizontal | TImage::kFlipVertical);
    EXPECT_TRUE(turned->IsRotated());
    // The table's alpha = true is enough to clear the flag, even with no picture.
    EXPECT_FALSE(turned->GetFlags() & kWindowOpaque);
    EXPECT_EQ(turned->GetWidth(), 30) << "set directly, without resizing";

    // The second missing picture still replaces the scale, from 2 to 3.
    Run("loaded = ImageLoaded( 'plain' ); _SetBitmap( 'plain', 'also-missing.png', 3 )");
    EXPECT_EQ(Global("loaded"), "false");
    EXPECT_EQ(plain->GetScale(), 3.0f);

    // Nothing to draw: the frame draws nothing of it.
    recording.Display().calls.clear();
    DrawFrame();
    // The frame may make other calls, so only those that draw vertices are ruled out.
    for (const std::string& call : recording.Display().calls)
        EXPECT_EQ(call.find("DrawVertices"), std::string::npos) << call;
}

}  // namespace
