/*
 * Loads animated textures from descriptions held in memory and checks how they are found and
 * shared, how the current frame is chosen, and how a frame is turned into drawing parameters. The
 * fixture installs its own asset manager, which has to be there before Create is called, and
 * registers a three-frame sheet. MakeDrawSpec depends on the current frame, so the tests select
 * one with SetCurrentFrame first.
 */
#include "core/anim/AnimatedTexture.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/files/MemoryFile.h"
#include "core/runtime/AssetManager.h"
#include "tests/core/anim/support/AnmWriter.h"
#include "tests/core/support/FileTestHost.h"

namespace {

// Three frames of a 64 x 32 sheet; the second is mirrored by its transform
// and half transparent, the third has no width.
const char kSpin[] = R"(<sequence name="spin">
  <img name="sheet.png"/>
  <framelist>
    <frame x="0" y="0" w="16" h="32" regx="4" regy="6"/>
    <frame x="16" y="8" w="20" h="24" regx="2" regy="3" xform="-1 0 0 1 5 7" alpha="0.5"/>
    <frame x="40" y="0" w="0" h="32"/>
  </framelist>
</sequence>)";

class AnimatedTextureTest : public FileLayerTest {
protected:
    AnimatedTextureTest()
    {
        TAssetManager::SetInstance(&manager);
        AddFile("anims/spin.xml", kSpin);
        // Without a display only the sheet's presence counts.
        AddFile("anims/sheet.png", "sheet");
    }
    // This body runs before the members are destroyed, so the global pointer is reset while the
    // manager still exists.
    ~AnimatedTextureTest() override { TAssetManager::SetInstance(nullptr); }

    void AddFile(const std::string& name, const std::string& bytes)
    {
        // The bytes go into the map first and are registered from there. Adding other names does
        // not move a map's elements, so the pointer holds until the same name is added again or
        // the fixture ends.
        std::string& kept = files[name] = bytes;
        RegisterMemoryFile(name.c_str(), kept.data(), kept.size());
    }

    TAssetManager manager;
    std::map<std::string, std::string> files;
};

TEST_F(AnimatedTextureTest, FindsTheDescriptionAndSharesTexturesByKey)
{
    TAnimatedTexturePtr spin = TAnimatedTexture::Create("anims/spin", "", "");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->GetFrameCount(), 3);
    EXPECT_STREQ(spin->GetDirectory().CStr(), "anims/");
    EXPECT_STREQ(spin->GetData().imageName.CStr(), "sheet.png");
    // The same description, image and mask give the same object, not an equal copy. A mask name
    // alone is enough to make another texture, as below.
    EXPECT_EQ(TAnimatedTexture::Create("anims/spin", "", ""), spin);

    TAnimatedTexturePtr masked = TAnimatedTexture::Create("anims/spin", "", "mask.png");
    ASSERT_TRUE(masked);
    EXPECT_NE(masked, spin);
    EXPECT_STREQ(masked->GetData().maskName.CStr(), "mask.png");

    // A sheet that is not beside its description is looked for by its own
    // name; one that is nowhere fails the texture.
    AddFile("anims/walk.anm", TAnmWriter().Header(2, 1).Frame(2, 0, 8).bytes);
    EXPECT_FALSE(TAnimatedTexture::Create("anims/walk", "other.png", ""));
    AddFile("other.png", "sheet");
    // The same call failed above, so a failure is not remembered: the sheet is looked for again
    // each time.
    TAnimatedTexturePtr walk = TAnimatedTexture::Create("anims/walk", "other.png", "");
    ASSERT_TRUE(walk);
    EXPECT_STREQ(walk->GetData().imageName.CStr(), "other.png");

    EXPECT_FALSE(TAnimatedTexture::Create("anims/none", "", ""));
    EXPECT_EQ(TAnimatedTexture::CastFromTexture(std::make_shared<TTexture>()), nullptr);
    EXPECT_EQ(TAnimatedTexture::CastFromTexture(spin), spin);
}

TEST_F(AnimatedTextureTest, CurrentFrameAndFrameQueries)
{
    TAnimatedTexturePtr spin = TAnimatedTexture::Create("anims/spin.xml", "", "");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->GetWidth(), 16);
    spin->SetCurrentFrame(1);
    EXPECT_EQ(spin->GetWidth(), 20);
    EXPECT_EQ(spin->GetHeight(), 24);
    // 3 is past the last frame and -2 is below -1, so both are refused and frame 1 stays. Only -1
    // is taken, as no frame at all.
    spin->SetCurrentFrame(3);
    EXPECT_EQ(spin->GetCurrentFrame(), 1);
    spin->SetCurrentFrame(-2);
    EXPECT_EQ(spin->GetCurrentFrame(), 1);
    spin->SetCurrentFrame(-1);
    EXPECT_EQ(spin->GetWidth(), 0);
    EXPECT_EQ(spin->GetHeight(), 0);
    TDrawSpec frameSpec({0, 0}, 1, 1, 0);
    EXPECT_FALSE(spin->MakeDrawSpec(TDrawSpec({0, 0}, 1, 1, 0), frameSpec));

    EXPECT_EQ(spin->GetFrameRect(1), TRect(16, 8, 36, 32));
    EXPECT_EQ(spin->GetFrameRect(-1), TRect());
    EXPECT_EQ(spin->GetFrameRect(3), TRect());
    // Starting from -1 shows that the call for a missing frame really writes zeros.
    int32_t x = -1, y = -1;
    spin->GetFrameOffset(0, x, y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 6);
    spin->GetFrameOffset(7, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(AnimatedTextureTest, FrameSpecPlacesTheFrameOfTheSheet)
{
    TAnimatedTexturePtr spin = TAnimatedTexture::Create("anims/spin", "", "");
    ASSERT_TRUE(spin);
    TDrawSpec frameSpec({0, 0}, 1, 1, 0);

    // The registration point becomes the origin, mirrored with the picture.
    ASSERT_TRUE(spin->MakeDrawSpec(TDrawSpec({100, 50}, 0.8f, 1, TDrawSpec::kMirrorX), frameSpec));
    EXPECT_EQ(frameSpec.flags, TDrawSpec::kMirrorX | TDrawSpec::kUseOrigin | TDrawSpec::kUseSourceRect);
    // Mirroring the 16 wide frame moves the registration point from 4 to 16 - 4 = 12 across; its
    // height stays 6.
    EXPECT_FLOAT_EQ(frameSpec.origin.x, 12);
    EXPECT_FLOAT_EQ(frameSpec.origin.y, 6);
    EXPECT_EQ(frameSpec.sourceRect, TRect(0, 0, 16, 32));
    EXPECT_FLOAT_EQ(frameSpec.alpha, 0.8f);
    EXPECT_FLOAT_EQ(frameSpec.transform.m[2][0], 100);

    // The frame's transform applies before the given parameters'; its alpha multiplies.
    // A given source rectangle is taken within the frame and kept inside it.
    spin->SetCurrentFrame(1);
    TDrawSpec given({100, 50}, 0.8f, 2, TDrawSpec::kUseSourceRect | TDrawSpec::kUseOrigin);
    given.sourceRect = TRect(10, 4, 30, 10);
    given.origin = {1, 1};
    ASSERT_TRUE(spin->MakeDrawSpec(given, frameSpec));
    // Within the frame at (16, 8) the given rectangle becomes (26, 12, 46, 18), and its right side
    // is cut at the frame's edge, 36.
    EXPECT_EQ(frameSpec.sourceRect, TRect(26, 12, 36, 18));
    // The caller's origin wins over the frame's registration point (2, 3).
    EXPECT_FLOAT_EQ(frameSpec.origin.x, 1);
    EXPECT_FLOAT_EQ(frameSpec.alpha, 0.4f);
    // The frame's transform takes (1, 1) to (4, 8), and scale 2 and the position then give (108,
    // 66). In the other order the point would land on (-97, 59).
    const TVec2 corner = TransformPoint({1, 1}, frameSpec.transform);
    EXPECT_FLOAT_EQ(corner.x, (-1 + 5) * 2 + 100);
    EXPECT_FLOAT_EQ(corner.y, (1 + 7) * 2 + 50);

    // A frame without width draws nothing.
    spin->SetCurrentFrame(2);
    EXPECT_FALSE(spin->MakeDrawSpec(given, frameSpec));
}

}  // namespace
