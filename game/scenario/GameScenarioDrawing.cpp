// Drawing a scene's items layer by layer, with the items in flight above the
// last layer, and its frame animations.
#include <algorithm>

#include "game/scenario/GameScenario.h"

// Expects one call per background layer, in rising order. Items in flight are set aside on their
// own layer's call and painted after everything else on the last one, so that no layer covers
// them.
void CGameScenario::DrawItems(int32_t layer)
{
    DrawPlaces(layer);
    for (const std::unique_ptr<CGameItem>& item : mItems) {
        if (item->picked && item->inScene == 0 && item->flying && item->layer == layer)
            mFlyingItems.push_back(item.get());
        else
            item->DrawInScene(layer);
    }
    // With three layers the call for layer 2 paints the flights. With none the bound is -1, so a
    // call for layer 0 does so too; the signed 64-bit cast keeps 0 - 1 from wrapping to a huge
    // value.
    if (int64_t(layer) >= int64_t(mBgLayers.size()) - 1) {
        // The collected items come from different layers, hence -1 for any layer. Clearing
        // afterwards keeps the next frame from collecting them twice.
        DrawFlyingItems(-1);
        mFlyingItems.clear();
    }
}

void CGameScenario::DrawFlyingItems(int32_t layer)
{
    for (auto it = mFlyingItems.begin(); it != mFlyingItems.end(); ++it) {
        CGameItem* item = *it;
        // A landed item leaves the list, and the walk ends with it.
        if (!item || (item->picked && item->inScene == 0 && !item->flying)) {
            mFlyingItems.erase(it);
            return;
        }
        item->DrawInScene(layer);
    }
}

CSpecialAnim* CGameScenario::FindSpecialAnim(const TString& name)
{
    for (const std::unique_ptr<CSpecialAnim>& anim : mSpecialAnims) {
        if (anim->name == name)
            return anim.get();
    }
    return nullptr;
}

void CGameScenario::PlaySpecialAnim(const TString& name, int32_t frame)
{
    if (CSpecialAnim* anim = FindSpecialAnim(name)) {
        anim->currentFrame = frame;
        anim->playing = true;
    }
}

void CGameScenario::StopSpecialAnim(const TString& name, int32_t frame)
{
    if (CSpecialAnim* anim = FindSpecialAnim(name)) {
        // A stopped animation is still drawn, so this frame is the one that stays on screen.
        anim->currentFrame = frame;
        anim->playing = false;
    }
}

int32_t CGameScenario::GetSpecialAnimFrame(const TString& name)
{
    const CSpecialAnim* anim = FindSpecialAnim(name);
    return anim ? anim->currentFrame : 0;
}

int32_t CGameScenario::GetSpecialAnimFrameCount(const TString& name)
{
    const CSpecialAnim* anim = FindSpecialAnim(name);
    return anim ? anim->frameCount : 0;
}

bool CGameScenario::IsSpecialAnimPlaying(const TString& name)
{
    const CSpecialAnim* anim = FindSpecialAnim(name);
    return anim && anim->playing;
}

void CGameScenario::SetSpecialAnimOffset(const TString& name, int32_t x, int32_t y)
{
    if (CSpecialAnim* anim = FindSpecialAnim(name)) {
        anim->moved = true;
        anim->x = x;
        anim->y = y;
    }
}

void CGameScenario::CloneSpecialAnim(const TString& sourceName, const TString& newName)
{
    const CSpecialAnim* source = FindSpecialAnim(sourceName);
    if (!source)
        return;
    // The copy also takes over the source's layer, current frame and playing state, so a clone of
    // a running animation runs at once.
    auto copy = std::make_unique<CSpecialAnim>(*source);
    copy->name = newName;
    // The same pictures, no more than the frames the source counts.
    const size_t shared = std::min(copy->frames.size(), size_t(std::max(source->frameCount, 0)));
    // The smaller of the two counts is used, so resize only ever shortens: 6 pictures with a
    // frameCount of 4 leave 4, and a negative frameCount leaves none.
    copy->frames.resize(shared);
    // Look-ups take the first match, so a clone appended under a name already in use is drawn and
    // stepped but not found by name.
    mSpecialAnims.push_back(std::move(copy));
}

void CGameScenario::DrawSpecialAnims(int32_t layer)
{
    for (const std::unique_ptr<CSpecialAnim>& anim : mSpecialAnims) {
        if (anim->layer == layer)
            anim->Draw();
    }
}

void CGameScenario::StepSpecialAnims()
{
    for (const std::unique_ptr<CSpecialAnim>& anim : mSpecialAnims) {
        if (anim->playing)
            anim->Step();
    }
}
