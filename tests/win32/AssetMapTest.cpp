// Asset maps: names resolved by the standard extensions, loaded through each
// kind's factory and shared through the asset manager under the kind's key;
// the getters with and without auto-load, and their messages.

#include "core/runtime/AssetManager.h"
#include "core/runtime/AssetMap.h"
#include "core/sound/Sound.h"
#include "tests/core/support/OggWriter.h"
#include "tests/win32/support/TextureFixture.h"

namespace {

// The animated textures of another module, as it registers them.
class FakeAnimated : public TTexture {
public:
    TW_ASSET_CLASS(FakeAnimated, TTexture)
    TString loadedFrom;
};

class AssetMaps : public TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        // A kind is three functions: one that accepts an asset only if it is of the kind, one that
        // builds the asset manager's key, and one that loads from the resolved name.
        TAssetMap::TKind animated{
            [](TAsset* asset) -> std::shared_ptr<TAsset> {
                if (!asset || !asset->IsKindOf(FakeAnimated::ClassId()))
                    return nullptr;
                // lock() gives null, and doesn't throw, for an asset that no shared_ptr owns.
                return asset->weak_from_this().lock();
            },
            [](const TString& given, const TString& parameters) { return given + parameters + "::anim"; },
            [](const TString& resolved) -> std::shared_ptr<TAsset> {
                auto made = std::make_shared<FakeAnimated>();
                made->loadedFrom = resolved;
                return made;
            }};
        // Kinds are registered on the class and not on one map, so a second map in a test knows
        // them too.
        TAssetMap::RegisterKind("xml", animated);
        TAssetMap::RegisterKind("anm", animated);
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
    // Added with a backslash and asked for with a slash: both spellings lead to the same entry.
    map.AddAsset("images\\door");
    TTexturePtr door = map.GetTexture("images/door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(map.GetTexture("images\\door"), door);
    // The key holds the name as given, without the extension, while the texture's data names the
    // file that was found.
    EXPECT_EQ(Assets().Find("images/door:tex"), door);
    EXPECT_EQ(door->GetData()->fileName, "images/door.png");
    // Loaded once: the map shares what the asset manager holds.
    TAssetMap other;
    other.AddAsset("images/door.png");
    EXPECT_EQ(TTexture::Get("images/door.png"), other.GetTexture("images/door.png"));

    // ".xml" is tried before ".png".
    AddFile("a.xml", "<a/>");
    AddPng("a.png", 1, 1, Pattern);
    map.AddAsset("a");
    auto animated = std::dynamic_pointer_cast<FakeAnimated>(map.GetAnimatedTexture("a"));
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->loadedFrom, "a.xml");
    EXPECT_EQ(map.GetTexture("a"), animated);  // an animated texture is a texture
    EXPECT_EQ(map.GetAnimatedTexture("images/door"), nullptr);
}

TEST_F(AssetMaps, ParametersStayInTheKeys)
{
    AddFile("sfx/click.ogg", EncodeTone(TTone{8000, 1, 0.05}));
    map.AddAsset("sfx/click.ogg?group=1000");
    std::shared_ptr<TSound> click = map.GetSound("sfx/click.ogg?group=1000");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->GetGroup(), 1000);
    // The group reaches the sound, and the key still begins with the whole name including its
    // parameters.
    EXPECT_EQ(Assets().Find("sfx/click.ogg?group=1000;0;1000"), click);

    AddFile("fx.anm", "frames");
    map.AddAsset("fx.anm?speed=2");
    // "?speed=2" stands twice because the kind's key function joins the given name, which already
    // ends in it, with the parameters, and then adds "::anim".
    EXPECT_NE(Assets().Find("fx.anm?speed=2?speed=2::anim"), nullptr);
    auto fx = std::dynamic_pointer_cast<FakeAnimated>(map.GetAnimatedTexture("fx.anm?speed=2"));
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->loadedFrom, "fx.anm?speed=2");
}

TEST_F(AssetMaps, FailuresAddNothingAndAreLoggedUnlessQuiet)
{
    // The two names fail differently: upper.PNG has a file but ends in the loading error, while
    // nowhere ends in the search through the extensions.
    AddPng("upper.PNG", 1, 1, Pattern);
    map.AddAsset("upper.PNG", nullptr, true);
    map.AddAsset("nowhere", nullptr, true);
    // Both messages start with this text, so one count covers both quiet calls.
    EXPECT_EQ(LogCount("TAssetMap::AddAsset"), 0);
    map.AddAsset("upper.PNG");
    map.AddAsset("nowhere");
    // A count of exactly one also shows that the quiet calls before left nothing in the log.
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
    // The one message is still the miss from before auto-load was set; finding an entry of another
    // kind adds none.
    EXPECT_EQ(LogCount("Sound asset not found"), 1);

    // A given asset takes the entry as it is.
    auto given = std::make_shared<FakeAnimated>();
    // This replaces the texture loaded above, under the same name in its other spelling.
    map.AddAsset("images\\door", given);
    EXPECT_EQ(map.GetTexture("images/door"), given);
    // The list ends at the null pointer. The first name fails on purpose, to show that the names
    // after it are still added.
    const char* names[] = {"a/none", "images/door.png", nullptr};
    map.AddAssets(names);
    EXPECT_TRUE(map.HasAsset("images/door.png"));
    EXPECT_EQ(LogCount("Failed to find asset a/none"), 1);
}

}  // namespace
