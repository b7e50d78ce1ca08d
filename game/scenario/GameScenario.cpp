/*
 * Looks up, hovers, plays, shows and releases the parts of one loaded scene. The scenario owns its
 * items through mItems, while the shadow, box and flying lists and the item list's entries hold
 * plain pointers to them, so code that deletes an item has to drop those pointers as well.
 * Look-ups by name walk a list from its start and hand back the first match or null. A close-up
 * runs from ShowCloseUp through ShowComics or ShowItemDialog to a Lua call, which the window
 * manager's script executes.
 */
#include "game/scenario/GameScenario.h"

#include <algorithm>

#include "core/script/ScriptQuote.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "game/scenario/ScenarioHost.h"
#include "game/scenario/SceneDrawing.h"

namespace {

// The first record of the list with the name; null when none has it.
template <class Record> Record* FindByName(const std::vector<std::unique_ptr<Record>>& list, const TString& name)
{
    for (const std::unique_ptr<Record>& record : list) {
        if (record && record->name == name)
            return record.get();
    }
    return nullptr;
}

// Puts the pulse back to its maximum with the rising flag off and restarts its step clock, so the
// next hover begins from the same point and not from where the last one ended.
void ResetPulse(CGameItem& item)
{
    item.pulseRising = false;
    item.pulse = item.pulseMax;
    item.pulseCount = 0;
    item.pulseSteps.Restart();
}

}  // namespace

CGameScenario::CGameScenario() = default;

CGameScenario::~CGameScenario() = default;

void CGameScenario::FinishLoad()
{
    // The hunt items are drawn from the reserve pools first, because ProcessClick then builds the
    // list entries from them.
    RefreshItemListPage();
    ProcessClick();
    // Counts everything in mItems that may be listed, whatever its state, so items still waiting
    // in a reserve pool are part of the total.
    mHuntTotal = int32_t(std::count_if(mItems.begin(), mItems.end(),
                                       [](const std::unique_ptr<CGameItem>& item) { return !item->notListed; }));
}

void CGameScenario::RunInWindowScript(const TString& text)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    // Without a window manager or a script host the text is dropped silently.
    if (IWindowScriptHost* script = manager ? manager->GetScript() : nullptr)
        script->DoLuaString(text);
}

void CGameScenario::Clear()
{
    // What points at the items goes first. The list entries keep their
    // names and marks for the next rebuild, without their items.
    mShadowItems.clear();
    mBoxItems.clear();
    mFlyingItems.clear();
    for (std::vector<CItemListEntry>* entries : {&mListEntries, &mVisibleEntries}) {
        for (CItemListEntry& entry : *entries)
            entry.item = nullptr;
    }
    mItems.clear();
    mSounds.clear();
    mPlaces.clear();
    mVariables.clear();
    mSpecialSprites.clear();
    mSpecialAnims.clear();
    mBgLayers.clear();
    mLayeredSprites.clear();
    mState0Items.clear();
    mState1Items.clear();
    mState2Items.clear();
    mHuntItems.clear();
    mItemCount = 0;
    mHuntTotal = 0;
    mPickedCount = 0;
    mHuntLoaded = 0;
    mSavedCounter = 0;
    mBoxItemCount = 0;
    mHintAllowed = false;
    mInventoryUse = false;
    mSkipCallback = nullptr;
    mSkipContext = nullptr;
    mHelp.reset();
}

void CGameScenario::Destroy()
{
    // Clear keeps the list entries with null items for a later rebuild; here the entries
    // themselves go too, along with the sprite root.
    Clear();
    mListEntries.clear();
    mVisibleEntries.clear();
    mSpriteRoot.reset();
}

CGameItem* CGameScenario::FindItem(const TString& name, int32_t state)
{
    // The walk starts at the bottom of the drawing order, so of several items with one name the
    // lowest that fits the state is found.
    for (const std::unique_ptr<CGameItem>& item : mItems) {
        if (item->name == name && (state == -1 || item->state == state))
            return item.get();
    }
    return nullptr;
}

CGameItem* CGameScenario::FindShadowItem(const TString& name)
{
    for (CGameItem* item : mShadowItems) {
        if (item->name == name)
            return item;
    }
    return nullptr;
}

void CGameScenario::SetItemRunPoint(const TString& name, int32_t x, int32_t y)
{
    // There is no early exit: every item of the name gets the point, so duplicates all run to the
    // same place.
    for (auto item = mItems.rbegin(); item != mItems.rend(); ++item) {
        if ((*item)->name == name) {
            (*item)->runX = x;
            (*item)->runY = y;
        }
    }
}

CGameItem* CGameScenario::UpdateItemHover(int32_t x, int32_t y)
{
    CGameItem* hovered = nullptr;
    // The walk goes on after a hit, because the remaining items still need their hover flag and
    // pulse cleared. The item that is hit keeps its pulse, which lets it run on smoothly while the
    // pointer stays over it from call to call.
    for (CGameItem* item : mBoxItems) {
        item->hovered = false;
        if (!hovered && item->PlaceHolds(TPoint(x, y))) {
            item->hovered = true;
            hovered = item;
        } else {
            ResetPulse(*item);
        }
    }
    return hovered;
}

CGameItem* CGameScenario::HoverHighlightByName(const TString& name, bool hover)
{
    CGameItem* named = nullptr;
    for (CGameItem* item : mBoxItems) {
        // The named item is returned even when hover is false, and its pulse is then left as it
        // stands; the other box items are reset.
        if (!named && item->name == name) {
            item->hovered = hover;
            named = item;
        } else {
            item->hovered = false;
            ResetPulse(*item);
        }
    }
    return named;
}

void CGameScenario::ResetItem(CGameItem* item)
{
    if (!item || mBoxItems.empty())
        return;
    // The pointer is only compared until it is found in the list, so a second call for the same
    // item changes nothing. Erasing removes the pointer alone; the item lives on in mItems.
    const auto found = std::find(mBoxItems.begin(), mBoxItems.end(), item);
    if (found != mBoxItems.end()) {
        ResetPulse(*item);
        item->hovered = false;
        mBoxItems.erase(found);
    }
    // The count is derived and not incremented, so repeated calls cannot count an item twice: with
    // mBoxItemCount 5 and 3 pointers left, 2 are used.
    mBoxItemsUsed = mBoxItemCount - int32_t(mBoxItems.size());
}

CScenarioLabel* CGameScenario::FindLabel(const TString& name) { return FindByName(mVariables, name); }

// The read mark goes into the Lua table unquoted, straight after the last field, so it must be
// empty or script text that begins with its own comma.
void CGameScenario::ShowItemDialog(const CGameItem& item, const TString& readMark)
{
    // The texts may come back from a saved game: they are quoted, never
    // pasted into the script.
    RunInWindowScript("DisplayDialog{'scripts/show_item.lua',body=" + QuoteScriptString(item.dialogText) +
                      ",img=" + QuoteScriptString(item.bigSpriteName) + ",label=" + QuoteScriptString(item.name) +
                      readMark + "}");
}

void CGameScenario::ShowComics(const TString& name, const TString& readMark)
{
    // An empty name would otherwise look up the bare "comicswindow" variable.
    if (name.Length() == 0)
        return;
    // The variable's text is a table body that the scene table gives.
    const CScenarioLabel* comics = FindLabel("comicswindow" + name);
    if (comics && comics->textValue.Length() > 0)
        RunInWindowScript("DisplayDialog{" + comics->textValue + readMark + "};");
}

void CGameScenario::ShowCloseUp(const CGameItem& item)
{
    // The action is checked before anything is noted, so an item without a close-up never leaves
    // an unread mark. For example, "showComix('map')" gives the name "map" and so the variable
    // "comicswindowmap", while "show" opens the item dialog.
    const bool comics = CGameItem::IsComicsAction(item.effect);
    if (!comics && item.effect != "show")
        return;
    IScenarioHost* game = IScenarioHost::GetInstance();
    // Without a game object the mark stays empty and the dialog still opens.
    const TString readMark = game ? game->NoteCloseUp(mId, item.name) : TString();
    if (comics)
        ShowComics(CGameItem::ComicsName(item.effect), readMark);
    else
        ShowItemDialog(item, readMark);
}

CScenarioSound* CGameScenario::FindSound(const TString& name) { return FindByName(mSounds, name); }

void CGameScenario::PlaySound(const TString& name, bool loop)
{
    CScenarioSound* record = FindSound(name);
    if (!record || !record->sound)
        return;
    // The flag records that a play was requested, not that the sound is still audible, so Stop may
    // also reach a sound that has run out by itself.
    if (record->playing)
        record->sound->Stop();
    record->playing = true;
    record->sound->Play(loop);
}

void CGameScenario::StopSound(const TString& name)
{
    CScenarioSound* record = FindSound(name);
    if (record && record->sound)
        record->sound->Stop();
}

void CGameScenario::StopSoundIfPlaying(const TString& name)
{
    CScenarioSound* record = FindSound(name);
    if (record && record->sound) {
        record->sound->Stop();
        record->playing = false;
    }
}

void CGameScenario::StopAllSounds()
{
    for (const std::unique_ptr<CScenarioSound>& record : mSounds) {
        if (record->sound) {
            record->sound->Stop();
            record->playing = false;
        }
    }
}

CSpecialSprite* CGameScenario::FindSprite(const TString& name, bool animatedOnly)
{
    for (const std::unique_ptr<CSpecialSprite>& record : mSpecialSprites) {
        // With animatedOnly, a record of the right name that has a still sprite is passed over and
        // the search goes on to later ones.
        if (record->name == name && (!animatedOnly || (!record->sprite && record->animSprite)))
            return record.get();
    }
    return nullptr;
}

CSpecialSprite* CGameScenario::HitTestSprites(int32_t x, int32_t y, int32_t threshold)
{
    for (const std::unique_ptr<CSpecialSprite>& record : mSpecialSprites) {
        // Records with only an animated sprite cannot be hit here.
        if (record->sprite && record->sprite->HitTest(TPoint(x, y), IdentitySpec(), threshold, -1))
            return record.get();
    }
    return nullptr;
}

void CGameScenario::DrawSprites()
{
    // List order is paint order: a later sprite covers an earlier one.
    for (const std::unique_ptr<CSpecialSprite>& record : mSpecialSprites) {
        if (record->sprite)
            record->sprite->Draw(IdentitySpec(), -1);
    }
}

CBgLayer* CGameScenario::GetBgLayer(int32_t number)
{
    for (const std::unique_ptr<CBgLayer>& layer : mBgLayers) {
        // The list may hold null entries for missing pictures, and the number is compared with the
        // layer's own field, not with its index.
        if (layer && layer->layer == number)
            return layer.get();
    }
    return nullptr;
}
