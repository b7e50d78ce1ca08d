// Reading a scene table into the scenario: its scalar keys, its variables,
// sounds, items and places, its decorations, and its help content.
#include <vector>

#include "core/anim/AnimatedSprite.h"
#include "core/base/Clock.h"
#include "core/base/Log.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/AssetMap.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenario/SceneList.h"
#include "game/scenario/TextureFileWithExtension.h"
#include "game/scenario/ScenarioHost.h"

namespace {

// Frame pictures looked for per animation: a count beyond makes no scene
// but would keep the loader looking for ever.
constexpr int64_t kMaxFramePictures = 1000;

constexpr int32_t kScenarioSoundGroup = 1100;

// Lower-cases the value so that a flag can be compared with one lower-case word: "False" and
// "FALSE" both read as "false".
TString LowerCasedValue(const TWindowStyle& style, const char* key)
{
    TString value = style.GetString(key, "");
    value.MakeLower();
    return value;
}

bool StartsWithIgnoringCase(const TString& text, const TString& prefix)
{
    // The length test comes first, so a text shorter than the prefix fails at once. The search
    // then sees only the head of the text, where a match can only start at 0: with the prefix
    // "FLASH_HLP_Attic", "flash_hlp_attic_1" passes.
    return text.Length() >= prefix.Length() &&
           text.Substring(0, prefix.Length()).Find(prefix, TString::IgnoreCase) == 0;
}

bool ContainsIgnoringCase(const TString& text, const char* part) { return text.Find(part, TString::IgnoreCase) >= 0; }

// An animated sprite on the layer showing the animation, placed by its
// top-left corner.
TAnimatedSpritePtr MakeAnimatedSprite(const TTexturePtr& animation, int32_t layer, float x, float y)
{
    // No animation is started here. Rows of "sprites" call Play on the result; rows of
    // "specialSpritesAnim" leave it as returned.
    TAnimatedSpritePtr sprite = TAnimatedSprite::Create(layer);
    sprite->SetTexture(animation);
    sprite->spec = TopLeftSpec(animation, x, y);
    return sprite;
}

// A sprite on the layer showing the picture, placed by its top-left corner.
TSpritePtr MakePlacedSprite(const TTexturePtr& texture, int32_t layer, float x, float y)
{
    TSpritePtr sprite = TSprite::Create(layer, texture);
    sprite->spec = TopLeftSpec(texture, x, y);
    return sprite;
}

}  // namespace

// Scalar keys are read first, then each table by its own loader. Tables that attach data by name
// are read after the ones that create the named things, so the order of the calls matters.
void CGameScenario::Load(const TWindowStyle& style)
{
    mName = style.GetString("name", "");
    mMusic = style.GetString("scenario_Music", "");
    mId = style.GetInt("scenarioID", 0);
    mNextScenario = style.GetInt("next_Scenario", 0);
    mPrevScenario = style.GetInt("prev_Scenario", 0);
    mScenarioName = style.GetString("scenario_Name", "");
    mGameType = style.GetString("scenario_gameType", "");
    // The two flags have opposite defaults: hints are on unless the value is "false", the
    // inventory is off unless it is "true". Any other word leaves both at these defaults.
    mHintAllowed = LowerCasedValue(style, "hintallowed") != "false";
    mInventoryUse = LowerCasedValue(style, "inventoryuse") == "true";
    // A scene loaded ahead of its visit leaves the scene on screen its
    // flags.
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (game && !game->IsBusy()) {
        game->SetHintAllowed(mHintAllowed);
        game->SetInventoryUsed(mInventoryUse);
    }

    LoadVariables(style);
    LoadSounds(style);
    LoadGraphics(style);
    // Has to follow LoadGraphics, because it finds its sprites in mLayeredSprites, which the
    // "sprites" table fills.
    LoadShownWhile(style);
    LoadItems(style);
    LoadPlaces(style);

    FinishLoad();
    LoadHelp();

    // The player resumes at this scene.
    if (game) {
        game->SetResumedActualScreenID(mId);
        game->SavePlayerData();
    }
}

// Returns the scenario the host already holds under this scene's id, or loads a new one and hands
// it over. The host owns the result, so callers get a plain pointer; with no host there is no
// owner and the result is null.
CGameScenario* CGameScenario::SelectOrLoad(const TWindowStyle& style)
{
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (!game)
        return nullptr;
    // Asking by id before any table is read means that a scene already held is not built a second
    // time.
    if (CGameScenario* loaded = game->SelectScenario(style.GetInt("scenarioID", 0)))
        return loaded;
    auto scenario = std::make_unique<CGameScenario>();
    scenario->Load(style);
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    CGameScenario* added = scenario.get();
    game->AddScenario(std::move(scenario));
    return added;
}

void CGameScenario::LoadVariables(const TWindowStyle& style)
{
    for (TSceneList list(style, "scenario_variables", 3); list.Next();) {
        auto label = std::make_unique<CScenarioLabel>();
        label->name = list.GetString(0);
        const TString type = list.GetString(1);
        // The type word decides which one value field the third column fills: a row "door", "int",
        // 3 sets intValue to 3. An unknown type fills none, yet the variable is still added under
        // its name.
        if (type == "bool")
            label->boolValue = list.GetInt(2) != 0;
        else if (type == "int")
            label->intValue = list.GetInt(2);
        else if (type == "real")
            label->realValue = list.GetFloat(2);
        else if (type == "str")
            label->textValue = list.GetString(2);
        mVariables.push_back(std::move(label));
    }
}

void CGameScenario::LoadSounds(const TWindowStyle& style)
{
    for (TSceneList list(style, "scenario_BgEffect_List", 2); list.Next();) {
        auto sound = std::make_unique<CScenarioSound>();
        sound->name = list.GetString(0);
        sound->file = list.GetString(1);
        sound->sound = TSound::Get(sound->file, true, kScenarioSoundGroup);
        mSounds.push_back(std::move(sound));
    }
}

// Sorts the rows by state into position pools. RefreshItemListPage uses those positions as indices
// into mItems, so each row has to be added to mItems, in table order; skipping one would shift the
// items after it.
void CGameScenario::LoadItems(const TWindowStyle& style)
{
    mBoxItems.clear();
    for (TSceneList list(style, "ItemList", 12); list.Next();) {
        auto item = std::make_unique<CGameItem>();
        item->name = list.GetString(0);
        item->text = list.GetString(1);
        item->x = list.GetFloat(2);
        item->y = list.GetFloat(3);
        item->spriteName = list.GetString(4);
        item->layer = list.GetInt(5);
        item->state = list.GetInt(6);
        item->inScene = list.GetInt(7);
        item->effect = list.GetString(8);
        item->bigSpriteName = list.GetString(9);
        item->dialogText = list.GetString(10);
        item->inventorySpriteName = list.GetString(11);
        // LoadSprites takes no arguments, so the row's fields are filled in before it runs.
        item->LoadSprites();
        item->owner = this;
        // Items start off the list. Hunt items are put on it in the default case below, while
        // items of states 0 to 2 wait until RefreshItemListPage draws them.
        item->notListed = true;
        switch (item->state) {
        case 0:
            mState0Items.push_back(list.GetPosition());
            break;
        case 1:
            mState1Items.push_back(list.GetPosition());
            break;
        case 2:
            mState2Items.push_back(list.GetPosition());
            break;
        // Goes into no pool, so no draw can list it; LinkSameNameItems also passes over this state
        // and the box state.
        case CGameItem::kStateUnlisted:
            break;
        case CGameItem::kStateBox:
            // The raw pointer stays good after the item moves into mItems, because moving a
            // unique_ptr does not move the object it owns.
            mBoxItems.push_back(item.get());
            ++mBoxItemCount;
            break;
        default:
            // Any state not named above makes a hunt item. Each one lowers the first pool's quota
            // in RefreshItemListPage by two: with 2 hunt items it is 7 - 4 = 3, with 4 it is 0.
            mHuntItems.push_back(list.GetPosition());
            item->notListed = false;
            ++mHuntLoaded;
            break;
        }
        // Matches "_shd" anywhere in the name. PickItemAt looks for a shadow under the item's full
        // name plus "_shd", so "vase" goes with "vase_shd".
        if (item->name.Find("_shd") >= 0)
            mShadowItems.push_back(item.get());
        mItems.push_back(std::move(item));
    }
    mItemHuntActive = !mItems.empty();
    mFoundCount = 0;
    mSavedCounter = 0;
    // Runs after the loop, since the places are matched by name against the finished mItems.
    LoadItemPlaces(style);
}

void CGameScenario::LoadItemPlaces(const TWindowStyle& style)
{
    for (TSceneList list(style, "item_places", 5); list.Next();) {
        const TString name = list.GetString(0);
        bool found = false;
        // The search does not stop at the first match: items that share a name all get the same
        // area. If a name has several rows, the last one stands.
        for (const std::unique_ptr<CGameItem>& item : mItems) {
            if (item->name != name)
                continue;
            item->placeArea = TRect(list.GetInt(1), list.GetInt(2), list.GetInt(3), list.GetInt(4));
            found = true;
        }
        if (!found)
            TraceLog("CGameScenario::LoadItemPlaces: no item '%s' for its place", name.CStr());
    }
}

void CGameScenario::LoadPlaces(const TWindowStyle& style)
{
    TAssetMap animations;
    animations.autoLoad = true;
    ITimerSource* timer = GetDefaultTimerSource();
    for (TSceneList list(style, "useable_place", 9); list.Next();) {
        auto place = std::make_unique<CUseablePlace>();
        place->rect = TRect(list.GetInt(0), list.GetInt(1), list.GetInt(2), list.GetInt(3));
        place->name = list.GetString(4);
        place->action = list.GetString(5);
        place->target = list.GetString(6);
        place->image = list.GetString(7);
        place->layer = list.GetInt(8);
        place->glowStart = timer ? timer->GetTimer() : 0;
        TString action = place->action;
        action.MakeLower();
        if (action == "play") {
            // The parent sprite has no picture of its own and carries the animation as a child, so
            // DrawPlaces can draw it like other places with one spec. If the animation is not
            // found, the parent stays empty and the place is still added.
            place->sprite = TSprite::Create(0);
            const TTexturePtr animation =
                place->image.Length() > 0 ? animations.GetAnimatedTexture(place->image) : nullptr;
            if (animation) {
                TAnimatedSpritePtr played = TAnimatedSprite::Create(place->layer);
                played->SetTexture(animation);
                played->Play("DoAnim");
                place->animWidth = animation->GetWidth();
                place->animHeight = animation->GetHeight();
                place->sprite->AddChild(played);
            }
        } else if (place->image.Length() > 0) {
            // Outside "play", a place without an image gets no sprite. It can still be hit, but
            // DrawPlaces passes over it.
            place->sprite = TSprite::Create(0, GetPictureTexture(place->image));
        }
        // Table order is also the order of the hit tests, so where two rectangles overlap the
        // earlier row is tried first.
        mPlaces.push_back(std::move(place));
    }
}

void CGameScenario::LoadShownWhile(const TWindowStyle& style)
{
    for (TSceneList list(style, "shownWhile", 3); list.Next();) {
        const TString picture = list.GetString(0);
        bool found = false;
        // One picture may stand in the scene several times, and each of its sprites gets the
        // state. A decoration whose picture failed to load was not recorded by LoadGraphics, so
        // its row ends in the log message below.
        for (const ScenarioSpriteEntry& entry : mLayeredSprites) {
            if (entry.picture != picture)
                continue;
            mStateSprites.push_back({entry.sprite, list.GetString(1), list.GetString(2)});
            found = true;
        }
        if (!found)
            TraceLog("CGameScenario::LoadShownWhile: no decoration '%s' to show by its state", picture.CStr());
    }
}

void CGameScenario::LoadGraphics(const TWindowStyle& style)
{
    TAssetMap animations;
    animations.autoLoad = true;
    mSpriteRoot = TSprite::Create(0);

    for (TSceneList list(style, "sprites", 5); list.Next();) {
        const TString file = list.GetString(0);
        const float x = list.GetFloat(1), y = list.GetFloat(2);
        const int32_t layer = list.GetInt(3), kind = list.GetInt(4);
        if (file.Length() == 0)
            continue;
        TSpritePtr sprite;
        // Kind 0 is a still picture and kind 1 a playing animation. Any other kind, or a picture
        // that is not found, leaves the sprite null and the row is dropped.
        if (kind == 0) {
            if (const TTexturePtr texture = GetPictureTexture(file))
                sprite = MakePlacedSprite(texture, layer, x, y);
        } else if (kind == 1) {
            if (const TTexturePtr animation = animations.GetAnimatedTexture(file)) {
                TAnimatedSpritePtr played = MakeAnimatedSprite(animation, layer, x, y);
                played->Play("DoAnim");
                sprite = played;
            }
        }
        if (sprite) {
            mSpriteRoot->AddChild(sprite);
            // The file name is kept with the sprite because LoadShownWhile finds decorations by
            // it.
            mLayeredSprites.push_back(ScenarioSpriteEntry{layer, sprite, file});
        }
    }

    for (TSceneList list(style, "specialanims", 10); list.Next();) {
        const TString prefix = list.GetString(1);
        if (prefix.Length() == 0)
            continue;
        auto anim = std::make_unique<CSpecialAnim>();
        anim->name = list.GetString(0);
        // Columns 2 and 3 are read twice: as floats to place the frames, as integers for the
        // record.
        const float x = list.GetFloat(2), y = list.GetFloat(3);
        anim->x = list.GetInt(2);
        anim->y = list.GetInt(3);
        anim->frameCount = list.GetInt(4);
        anim->layer = list.GetInt(5);
        anim->kind = list.GetInt(6);
        const int64_t first = list.GetInt(7);
        anim->period = list.GetInt(8);
        anim->mode = list.GetInt(9);
        // The count column is the offset of the last frame, hence one picture more: a count of 3
        // with first number 1 looks for 001 to 004. The sum is made in 64 bits, so the largest
        // 32-bit count cannot overflow, and a count of -1 looks for none.
        int64_t pictures = int64_t(anim->frameCount) + 1;
        if (pictures > kMaxFramePictures) {
            TraceLog("CGameScenario::LoadGraphics: '%s' looks for its first %lld of %lld frames", anim->name.CStr(),
                     static_cast<long long>(kMaxFramePictures), static_cast<long long>(pictures));
            pictures = kMaxFramePictures;
        }
        for (int64_t k = 0; k < pictures; ++k) {
            // Numbers are padded to at least three digits: with the prefix "smoke" and first
            // number 8, the third picture is "smoke010".
            const TString file = prefix + TString::Format("%.3lld", static_cast<long long>(first + k));
            // A missing picture is skipped and the later ones close up, so frames can hold fewer
            // entries than were looked for, even none; the record is added regardless.
            if (const TTexturePtr texture = GetPictureTexture(file))
                anim->frames.push_back(MakePlacedSprite(texture, 0, x, y));
        }
        mSpecialAnims.push_back(std::move(anim));
    }

    for (TSceneList list(style, "specialSprites", 6); list.Next();) {
        const TString file = list.GetString(1);
        if (file.Length() == 0)
            continue;
        auto record = std::make_unique<CSpecialSprite>();
        record->name = list.GetString(0);
        // Unlike a row of "sprites", a record whose picture is missing is kept with a null sprite,
        // so its name and value remain.
        if (const TTexturePtr texture = GetPictureTexture(file))
            record->sprite = MakePlacedSprite(texture, list.GetInt(4), list.GetFloat(2), list.GetFloat(3));
        record->value = list.GetInt(5);
        mSpecialSprites.push_back(std::move(record));
    }

    for (TSceneList list(style, "specialSpritesAnim", 5); list.Next();) {
        const TString file = list.GetString(1);
        if (file.Length() == 0)
            continue;
        auto record = std::make_unique<CSpecialSprite>();
        record->name = list.GetString(0);
        record->animated = true;
        // The record is marked as animated even if the animation is not found; animSprite is then
        // null.
        if (const TTexturePtr animation = animations.GetAnimatedTexture(file))
            record->animSprite = MakeAnimatedSprite(animation, list.GetInt(4), list.GetFloat(2), list.GetFloat(3));
        mSpecialSprites.push_back(std::move(record));
    }

    for (TSceneList list(style, "BGlayers", 4); list.Next();) {
        const TString file = list.GetString(1);
        if (file.Length() == 0)
            continue;
        const TTexturePtr texture = GetPictureTexture(file);
        std::unique_ptr<CBgLayer> layer;
        // A missing picture keeps its place, so that later layers keep
        // their positions.
        if (texture) {
            layer = std::make_unique<CBgLayer>();
            layer->layer = list.GetInt(0);
            layer->sprite = MakePlacedSprite(texture, layer->layer, list.GetFloat(2), list.GetFloat(3));
        }
        // Only a row without a file name adds nothing. A missing picture adds a null entry, so
        // code that walks mBgLayers has to test each pointer, as FindHintSpot does.
        mBgLayers.push_back(std::move(layer));
    }
}

// Gathers the help texts whose string labels begin with the scene's name. The old help is dropped
// first, so each early return leaves the scene with none, which Update and AskForHelp both test
// for.
void CGameScenario::LoadHelp()
{
    mHelp.reset();
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    std::vector<TString> labels;
    if (strings)
        strings->GetFlashLabels(labels);
    const TString scene = mScenarioName.Length() > 0 ? mScenarioName : mName;
    // A scene without a name has no help of its own.
    if (labels.empty() || scene.Length() == 0)
        return;
    const TString prefix = "FLASH_HLP_" + scene;
    auto help = std::make_unique<CHelpBoxData>();
    for (const TString& label : labels) {
        if (!StartsWithIgnoringCase(label, prefix))
            continue;
        // For a scene "Attic", FLASH_HLP_Attic_Label gives the label and FLASH_HLP_Attic_HeadLine
        // the headline. Every other label with the prefix becomes a page, in the order the string
        // table lists them.
        if (ContainsIgnoringCase(label, "_Label"))
            help->label = strings->GetString(label);
        else if (ContainsIgnoringCase(label, "_HeadLine"))
            help->headline = strings->GetString(label);
        else
            help->pages.push_back(strings->GetString(label));
    }
    // Pages are what makes a help: a label or headline alone is discarded.
    if (help->pages.empty())
        return;
    TString base = "images/help_imgs/" + scene;
    base.MakeLower();
    TString file;
    // The first lookup passes deep as false, later ones as true, and the first lookup to fail ends
    // the loop. A file that is found but gives no texture adds no image and does not stop the
    // search.
    for (bool deep = false; LookupFileName(base, file, deep); deep = true) {
        if (const TTexturePtr texture = TTexture::Get(file, 0))
            help->images.push_back(TSprite::Create(0, texture));
    }
    mHelp = std::move(help);
}
