// Asset maps: names resolved by the standard extensions, loaded through each
// kind's factory and shared through the asset manager under the kind's key;
// the getters with and without auto-load, and their messages. The platform
// has taught the maps animated textures and script code.

#include "core/anim/AnimatedTexture.h"
#include "core/runtime/AssetManager.h"
#include "core/runtime/AssetMap.h"
#include "core/script/ScriptCode.h"
#include "core/sound/Sound.h"
#include "tests/core/support/OggWriter.h"
#include "tests/support/TextureFixture.h"

namespace {

// One frame of the sheet of the same name.
std::string OneFrame(const std::string& sheet)
{
    return "<sequence name=\"one\"><img name=\"" + sheet +
           "\"/><framelist><frame x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></framelist></sequence>";
}

class AssetMaps : public TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        AddPng("images/door.png", 2, 2, Pattern);
    }
    TAssetManager& Assets() { return *TAssetManager::GetInstance(); }
    int LogCount(const std::string& text)
    {
        const std::string log = Log();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    TAssetMap map;
};

TEST_F(AssetMaps, ANameWithoutExtensionFindsItsFileAndIsShared)
{
    map.AddAsset("images\\door");
    TTexturePtr door = map.GetTexture("images/door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(map.GetTexture("images\\door"), door);
    EXPECT_EQ(Assets().Find("images/door:tex"), door);
    EXPECT_EQ(door->GetData()->fileName, "images/door.png");
    // Loaded once: the map shares what the asset manager holds.
    TAssetMap other;
    other.AddAsset("images/door.png");
    EXPECT_EQ(TTexture::Get("images/door.png"), other.GetTexture("images/door.png"));

    // ".xml" is tried before ".png".
    AddFile("a.xml", OneFrame("a.png"));
    AddPng("a.png", 1, 1, Pattern);
    map.AddAsset("a");
    TAnimatedTexturePtr animated = TAnimatedTexture::CastFromTexture(map.GetAnimatedTexture("a"));
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(Assets().Find("a::"), animated);
    EXPECT_EQ(TAnimatedTexture::Create("a.xml", "", ""), animated);
    EXPECT_EQ(map.GetTexture("a"), animated);  // an animated texture is a texture
    EXPECT_EQ(map.GetAnimatedTexture("images/door"), nullptr);
}

TEST_F(AssetMaps, AnimationsAndScriptCodeLoadByTheirOwnFactories)
{
    AddFile("fx/glow.anm", "ANIM");
    AddFile("fx/flash.xml", OneFrame("flash.png"));
    AddPng("fx/flash.png", 4, 4, Pattern);
    AddFile("scripts/intro.lua", "x = 1");
    const char* names[] = {"fx/glow", "fx/flash", "scripts/intro", nullptr};
    map.AddAssets(names);

    // A description that breaks off loads nothing.
    EXPECT_EQ(LogCount("TAssetMap::AddAsset: Error loading fx/glow.anm"), 1);
    EXPECT_FALSE(map.HasAsset("fx/glow"));
    // The sheet is found beside its description, with its pixels.
    TAnimatedTexturePtr flash = TAnimatedTexture::CastFromTexture(map.GetAnimatedTexture("fx/flash"));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetFileName(), "fx/flash.png");
    EXPECT_EQ(flash->GetWidth(), 1);
    std::shared_ptr<TScriptCode> intro = TScriptCode::CastFrom(Assets().Find("scripts/intro"));
    ASSERT_NE(intro, nullptr);
    EXPECT_GT(intro->GetLength(), 0);
    EXPECT_TRUE(map.HasAsset("scripts/intro"));
}

TEST_F(AssetMaps, ParametersStayInTheKeys)
{
    AddFile("sfx/click.ogg", EncodeTone(TTone{8000, 1, 0.05}));
    map.AddAsset("sfx/click.ogg?group=1000");
    std::shared_ptr<TSound> click = map.GetSound("sfx/click.ogg?group=1000");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->GetGroup(), 1000);
    EXPECT_EQ(Assets().Find("sfx/click.ogg?group=1000;0;1000"), click);
}

TEST_F(AssetMaps, FailuresAddNothingAndAreLoggedUnlessQuiet)
{
    AddPng("upper.PNG", 1, 1, Pattern);
    map.AddAsset("upper.PNG", nullptr, true);
    map.AddAsset("nowhere", nullptr, true);
    EXPECT_EQ(LogCount("TAssetMap::AddAsset"), 0);
    map.AddAsset("upper.PNG");
    map.AddAsset("nowhere");
    EXPECT_EQ(LogCount("TAssetMap::AddAsset: Error loading upper.PNG"), 1);
    EXPECT_EQ(LogCount("TAssetMap::AddAsset: Failed to find asset nowhere with any standard extension "
                       "(jpg/jp2/png/anm/xml/ogg/mesh)"),
              1);
    EXPECT_FALSE(map.HasAsset("upper.PNG"));
    EXPECT_FALSE(map.HasAsset("nowhere"));
}

TEST_F(AssetMaps, GettersLoadOnlyWithAutoLoadAndKeepKindsApart)
{
    EXPECT_FALSE(map.HasAsset("images/door"));
    EXPECT_EQ(map.GetTexture("images/door"), nullptr);
    EXPECT_EQ(LogCount("Texture asset not found: images/door (auto load set to false)"), 1);
    EXPECT_EQ(map.GetSound("images/door"), nullptr);
    EXPECT_EQ(LogCount("Sound asset not found: images/door"), 1);

    map.autoLoad = true;
    TTexturePtr door = map.GetTexture("images/door");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(map.HasAsset("images/door"));
    // Another kind gives nothing, without a message.
    EXPECT_EQ(map.GetSound("images/door"), nullptr);
    EXPECT_EQ(LogCount("Sound asset not found"), 1);

    // A given asset takes the entry as it is.
    auto given = std::make_shared<TTexture>();
    map.AddAsset("images\\door", given);
    EXPECT_EQ(map.GetTexture("images/door"), given);
    const char* names[] = {"a/none", "images/door.png", nullptr};
    map.AddAssets(names);
    EXPECT_TRUE(map.HasAsset("images/door.png"));
    EXPECT_EQ(LogCount("Failed to find asset a/none"), 1);
}

}  // namespace
