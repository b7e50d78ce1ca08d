/*
 * Checks the asset manager as a table from names to weak references: what a look-up finds or
 * leaves behind, which entries ReleaseAll drops, and in what order live assets are released and
 * restored. The fake kinds append their device calls to the shared gCalls, which the fixture
 * empties before its tests, so a whole sequence is compared as one list. The closing tests cover
 * class ids of assets and the installed manager instance.
 */
#include "core/runtime/AssetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gCalls;

// Stand-ins for the asset kinds: textures and models override both device
// operations, an animated texture only the restore, sounds and script code
// neither.
class TFakeTexture : public TAsset {
public:
    TW_ASSET_CLASS(TFakeTexture, TAsset)
    explicit TFakeTexture(std::string name) : mName(std::move(name)) {}
    void ReleaseResources() override { gCalls.push_back("release " + mName); }
    void RestoreResources() override { gCalls.push_back("restore " + mName); }

protected:
    std::string mName;
};

// Inherits the release of TFakeTexture, so one object logs "release an" but "restore animated an".
class TFakeAnimatedTexture : public TFakeTexture {
public:
    TW_ASSET_CLASS(TFakeAnimatedTexture, TFakeTexture)
    using TFakeTexture::TFakeTexture;
    void RestoreResources() override { gCalls.push_back("restore animated " + mName); }
};

class TFakeModel : public TAsset {
public:
    TW_ASSET_CLASS(TFakeModel, TAsset)
    void ReleaseResources() override { gCalls.push_back("release model"); }
    void RestoreResources() override { gCalls.push_back("restore model"); }
};

// Overrides neither operation and so adds no line to gCalls, though it keeps its entry in the
// table.
class TFakeSound : public TAsset {
public:
    TW_ASSET_CLASS(TFakeSound, TAsset)
};

class TFakeScriptCode : public TAsset {
public:
    TW_ASSET_CLASS(TFakeScriptCode, TAsset)
};

class AssetManager : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    TAssetManager manager;
};

TEST_F(AssetManager, FindGivesTheLiveAssetOnly)
{
    EXPECT_EQ(manager.Find("never"), nullptr);
    EXPECT_EQ(manager.GetCount(), 1);  // the look-up left an empty entry

    auto texture = std::make_shared<TFakeTexture>("a");
    manager.Store("a.png:tex", texture);
    EXPECT_EQ(manager.Find("a.png:tex"), texture);
    EXPECT_EQ(texture.use_count(), 1);  // the manager keeps no strong reference

    texture.reset();
    EXPECT_EQ(manager.Find("a.png:tex"), nullptr);
    // The expired entry still counts, beside the empty one for "never".
    EXPECT_EQ(manager.GetCount(), 2);
    // Neither entry has a live asset, so ReleaseAll removes both.
    manager.ReleaseAll();
    EXPECT_EQ(manager.GetCount(), 0);

    // Storing null makes an entry as well; it takes Erase or ReleaseAll to remove it.
    manager.Store("empty", nullptr);
    EXPECT_EQ(manager.GetCount(), 1);
    manager.Erase("empty");
    manager.Erase("not there");
    EXPECT_EQ(manager.GetCount(), 0);
}

TEST_F(AssetManager, StoreReplacesTheReference)
{
    auto first = std::make_shared<TFakeTexture>("first");
    auto second = std::make_shared<TFakeTexture>("second");
    manager.Store("name", first);
    manager.Store("name", second);
    EXPECT_EQ(manager.Find("name"), second);
    EXPECT_EQ(first.use_count(), 1);
    manager.ReleaseAll();
    // The replaced asset is still alive here but has no entry, so no release reaches it.
    EXPECT_EQ(gCalls, std::vector<std::string>{"release second"});
}

TEST_F(AssetManager, ReleaseAndRestoreEveryKindInNameOrder)
{
    auto texture = std::make_shared<TFakeTexture>("t");
    auto animated = std::make_shared<TFakeAnimatedTexture>("an");
    auto model = std::make_shared<TFakeModel>();
    auto sound = std::make_shared<TFakeSound>();
    auto script = std::make_shared<TFakeScriptCode>();
    // Stored out of order on purpose of the check: by name the sequence is sound, animated, model,
    // script, texture, and the silent sound and script leave "an", "model", "t" in the log.
    manager.Store("e-texture", texture);
    manager.Store("b-animated", animated);
    manager.Store("c-model", model);
    manager.Store("a-sound", sound);
    manager.Store("d-script", script);
    // The temporary is the only owner, so this asset is gone when the statement ends. ReleaseAll
    // drops its entry, leaving five of six.
    manager.Store("dead", std::make_shared<TFakeTexture>("gone"));

    manager.ReleaseAll();
    manager.RestoreAll();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"release an", "release model", "release t", "restore animated an",
                                                "restore model", "restore t"}));
    EXPECT_EQ(manager.GetCount(), 5);
}

// A texture-like kind that removes its own entry when destroyed, and whose
// release drops the last reference that its owner held.
class TSelfErasingAsset : public TAsset {
public:
    TW_ASSET_CLASS(TSelfErasingAsset, TAsset)
    TSelfErasingAsset(TAssetManager& manager, std::string name, std::shared_ptr<TAsset>& owner)
        : mManager(manager), mName(std::move(name)), mOwner(owner)
    {}
    ~TSelfErasingAsset() override
    {
        gCalls.push_back("destroyed " + mName);
        // Runs while ReleaseAll is walking the table, so that walk has to survive the removal of
        // the entry it is at.
        mManager.Erase(mName.c_str());
    }
    void ReleaseResources() override
    {
        // mOwner refers to the test's own pointer to this object, so the reset gives up the last
        // strong reference outside the manager.
        mOwner.reset();
        // Still alive: the manager holds a reference while this runs.
        gCalls.push_back("released " + mName);
    }

private:
    TAssetManager& mManager;
    std::string mName;
    std::shared_ptr<TAsset>& mOwner;
};

TEST_F(AssetManager, AssetStaysAliveWhileItsOwnReleaseRuns)
{
    std::shared_ptr<TAsset> ownerA, ownerB;
    // The asset keeps a reference to ownerA, not its value, so passing it before the assignment is
    // fine: by the time of the release it holds the asset.
    ownerA = std::make_shared<TSelfErasingAsset>(manager, "a", ownerA);
    ownerB = std::make_shared<TSelfErasingAsset>(manager, "b", ownerB);
    auto sound = std::make_shared<TFakeTexture>("c");
    manager.Store("a", ownerA);
    manager.Store("b", ownerB);
    manager.Store("c", sound);

    manager.ReleaseAll();
    // "destroyed a" comes before "released b": the manager lets go of its temporary reference
    // before it moves on to the next name.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"released a", "destroyed a", "released b", "destroyed b", "release c"}));
    // The first two erased themselves when destroyed; "c" still has its owner.
    EXPECT_EQ(manager.GetCount(), 1);
}

TEST(Asset, KindsAndClassIds)
{
    const auto animated = std::make_shared<TFakeAnimatedTexture>("x");
    EXPECT_TRUE(animated->IsKindOf(TFakeAnimatedTexture::ClassId()));
    EXPECT_TRUE(animated->IsKindOf(TFakeTexture::ClassId()));
    EXPECT_TRUE(animated->IsKindOf(TAsset::ClassId()));
    // Sharing the base TAsset does not make two classes the same kind.
    EXPECT_FALSE(animated->IsKindOf(TFakeSound::ClassId()));
    EXPECT_STREQ(animated->GetClassName(), "TFakeAnimatedTexture");

    const auto base = std::make_shared<TAsset>();
    EXPECT_TRUE(base->IsKindOf(TAsset::ClassId()));
    EXPECT_FALSE(base->IsKindOf(TFakeTexture::ClassId()));
    EXPECT_STREQ(base->GetClassName(), "TAsset");

    // A plain pointer finds its shared owner again.
    TAsset* plain = animated.get();
    EXPECT_EQ(plain->shared_from_this(), animated);
}

TEST(AssetManagerInstance, InstalledByThePlatform)
{
    EXPECT_EQ(TAssetManager::GetInstance(), nullptr);
    TAssetManager manager;
    TAssetManager::SetInstance(&manager);
    EXPECT_EQ(TAssetManager::GetInstance(), &manager);
    // The manager is local, so the global pointer must be cleared before it goes out of scope.
    TAssetManager::SetInstance(nullptr);
}

}  // namespace
