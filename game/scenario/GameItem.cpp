/*
 * Carries one item of a scene through loading its pictures, answering hits, being drawn in the
 * scene, the inventory and the list, and flying off once picked. LoadSprites derives the size and
 * centre that drawing uses, so it has to run after the row's fields are set. During a flight
 * UpdatePickFlight changes the step and the fade, which DrawInScene turns into scale and alpha. On
 * the way it starts the pick effect on the overlay, and at the end it counts the item with its
 * owner.
 */
#include "game/scenario/GameItem.h"

#include <algorithm>
#include <cmath>

#include "core/base/Rect.h"
#include "core/graphics/Renderer.h"
#include "core/script/ScriptValues.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ListPicture.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenario/TextureFileWithExtension.h"
#include "game/scenario/ScenarioHost.h"

namespace {

constexpr const char* kSpriteFolder = "images/sprites/";
constexpr const char* kListSpriteFolder = "images/listsprites/";
constexpr const char* kBigSpriteFolder = "images/big_sprites/";
constexpr const char* kInventoryFolder = "images/inventorysiluet/";
constexpr const char* kBoxHighlightFolder = "images/effects/";
constexpr float kListSide = 50.0f;
constexpr float kPulseStep = 0.01f;

// The picture's sprite on the layer; empty when there is no such picture.
TSpritePtr LoadPicture(const TString& path, int32_t layer)
{
    const TTexturePtr texture = GetPictureTexture(path);
    return texture ? TSprite::Create(layer, texture) : nullptr;
}

bool Contains(const TString& text, const char* part) { return text.Find(part) >= 0; }

TPoint NewestInventorySlot(const IScenarioHost* game)
{
    // An empty inventory, or no host, gives slot 0 rather than index -1.
    return InventorySlotPoint(std::max(game ? int32_t(game->GetInventoryCount()) - 1 : 0, 0));
}

// A one-pixel green frame inside the box, for the developer's outlines.
void DrawOutline(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer)
        return;
    const TVec4 green(0, 1, 0, 1);
    for (const TRect& edge : {TRect(left, top, left + 1, bottom), TRect(left, top, right, top + 1),
                              TRect(right - 1, top, right, bottom), TRect(left, bottom - 1, right, bottom)})
        renderer->FillRect(edge, green, nullptr);
}

// Draws the sprite, when there is one, centred at the point.
void DrawAt(const TSpritePtr& sprite, float px, float py, float alpha, float scale)
{
    if (sprite)
        DrawWithSpec(*sprite, SceneSpec(TVec2(px, py), alpha, scale));
}

}  // namespace

TPoint InventorySlotPoint(int32_t index)
{
    // Slots 0 to 5 form two rows of three: index 4 lies at (53 + 57, 536 + 57) = (110, 593). From
    // 6 on they share one point.
    if (index >= 6)
        return TPoint(109, 550);
    return TPoint(53 + 57 * (index % 3), 536 + 57 * (index / 3));
}

bool CGameItem::IsShadow() const { return Contains(name, "_shd"); }

bool CGameItem::IsComicsAction(const TString& action)
{
    static const TString kComics = "showComix";
    // Takes the leading run of characters that occur in the keyword, then compares that run whole:
    // "showComix('a')" stops at the bracket and matches, while "showComixs" runs on through the
    // last s and does not.
    int32_t run = 0;
    while (run < action.Length() && kComics.Find(action.Substring(run, 1)) >= 0)
        ++run;
    return action.Substring(0, run) == kComics;
}

TString CGameItem::ComicsName(const TString& action)
{
    // The keyword, the two characters after it ("('") and the last two.
    constexpr int32_t kLead = 9 + 2, kTail = 2;
    // "showComix('intro')" has 18 characters; less 11 and 2, the 5 of "intro" remain. A text of 13
    // or fewer gives an empty name.
    const int32_t length = action.Length() - kLead - kTail;
    return length > 0 ? action.Substring(kLead, length) : TString();
}

void CGameItem::LoadSprites()
{
    if (spriteName.Length() > 0) {
        TString path = kSpriteFolder + spriteName;
        if (TextureFileWithExtension(path)) {
            if (const TTexturePtr texture = TTexture::Get(path, 0)) {
                sceneSprite = TSprite::Create(1, texture);
                width = float(texture->GetWidth());
                height = float(texture->GetHeight());
                // x and y are the top left corner: at x = 100 a picture 40 wide has its centre at
                // 120.
                centerX = x + width * 0.5f;
                centerY = y + height * 0.5f;
            }
            if (IsListedItem(spriteName, state, inScene)) {
                TString listPath = kListSpriteFolder + ListSpriteName(spriteName);
                // Without a list picture of its own the item shows its scene picture there, and
                // the flag makes DrawInItemList scale it to fit.
                listSpriteIsScene = !TextureFileWithExtension(listPath);
                const TTexturePtr texture = TTexture::Get(listSpriteIsScene ? path : listPath, 0);
                if (texture)
                    listSprite = TSprite::Create(0, texture);
            }
        }
    }
    if (bigSpriteName.Length() > 0)
        bigSprite = LoadPicture(kBigSpriteFolder + bigSpriteName, 0);
    if (inventorySpriteName.Length() > 0) {
        // A box's picture is a highlight laid over the scene, so its slot is the item's centre,
        // which the scene picture above has to set first.
        const bool box = state == kStateBox;
        if (box) {
            slotX = centerX;
            slotY = centerY;
        }
        inventorySprite = LoadPicture((box ? kBoxHighlightFolder : kInventoryFolder) + inventorySpriteName, 0);
    }
}

void CGameItem::ReleaseSprites()
{
    sceneSprite.reset();
    bigSprite.reset();
    inventorySprite.reset();
    effect = TString();
    picked = false;
    flying = false;
    hovered = false;
    followUpDone = false;
}

bool CGameItem::HitTest(int32_t px, int32_t py, int32_t threshold)
{
    return sceneSprite && sceneSprite->HitTest(TPoint(px, py), IdentitySpec(), threshold, -1);
}

bool CGameItem::PlaceHolds(const TPoint& point) const
{
    const int32_t left = ScriptNumberToInt(x), top = ScriptNumberToInt(y);
    return TRect(left, top, left + ScriptNumberToInt(width), top + ScriptNumberToInt(height)).Contains(point) ||
           placeArea.Contains(point);
}

bool CGameItem::Encloses(int32_t px, int32_t py, int32_t threshold)
{
    if (!sceneSprite || HitTest(px, py, threshold))
        return false;
    TRect bounds;
    sceneSprite->GetBoundingRect(bounds, IdentitySpec(), -1);
    if (!bounds.Contains(TPoint(px, py)))
        return false;
    // Walks pixel by pixel from the point to the edge of the bounds. The hole of a ring meets
    // something solid in all four directions; the opening of a C does not, so it is not enclosed.
    const auto solidTowards = [&](int32_t dx, int32_t dy) {
        for (int32_t x = px + dx, y = py + dy; bounds.Contains(TPoint(x, y)); x += dx, y += dy)
            if (HitTest(x, y, threshold))
                return true;
        return false;
    };
    return solidTowards(-1, 0) && solidTowards(1, 0) && solidTowards(0, -1) && solidTowards(0, 1);
}

bool CGameItem::HitTestInventorySprite(int32_t px, int32_t py, int32_t threshold)
{
    return inventorySprite && inventorySprite->HitTest(TPoint(px, py), IdentitySpec(), threshold, -1);
}

void CGameItem::DrawInScene(int32_t drawLayer)
{
    if (inScene == 0 && !flying) {
        // The highlight needs an exact match of the layer; the drawLayer of -1 that lets items of
        // any layer through below is not treated so here.
        if (state == kStateBox && drawLayer == layer && hovered)
            DrawInInventory(false, false);
        return;
    }
    if (!sceneSprite || (drawLayer != -1 && drawLayer != layer))
        return;
    float alpha = 1.0f, scale = 1.0f;
    if (flying) {
        float t = flightStep * 3;
        // Keeps the sine from turning negative, so the picture swells and never shrinks below its
        // size: t = 90 gives a scale of about 4/3, and at 180 the next swell starts from 1.
        if (t >= 180)
            t -= 180;
        scale = 1 + std::sin(t * 0.017467778f) / 3;
        alpha = fade;
    }
    DrawAt(sceneSprite, centerX, centerY, alpha, scale);
    const IScenarioHost* game = IScenarioHost::GetInstance();
    if (game && game->AreOutlinesShown() && !notListed) {
        const auto corner = [](float value) { return std::max(ScriptNumberToInt(value), 0); };
        DrawOutline(corner(x), corner(y), corner(x + width), corner(y + height));
    }
}

void CGameItem::DrawInInventory(bool highlight, bool naturalSize)
{
    if (!inventorySprite)
        return;
    TDrawSpec spec = SceneSpec(TVec2(slotX, slotY), 1.0f, 1.0f);
    // The pulse goes by the clock, so drawing twice in one frame does not hasten it. A box is not
    // fitted to the list's side, whatever naturalSize says.
    if (inScene == 0 && !flying && state == kStateBox) {
        StepPulse();
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->InvalidateAnimation();
        spec.alpha = pulse;
        spec.blendMode = TRenderer::kBlendAdditiveAlpha;
    } else if (!naturalSize) {
        spec.transform.Scale(FitScale(inventorySprite->GetTexture(), kListSide));
    }
    if (highlight)
        spec.transform.Scale(1.1f);
    // A flying item's picture keeps the place it had.
    if (!flying)
        inventorySprite->spec = spec;
    inventorySprite->Draw(IdentitySpec(), -1);
}

void CGameItem::StepPulse()
{
    // A step is 0.01 each 16 ms, so a swing over 0.5 takes about 50 steps, or 800 ms, one way. The
    // count grows whenever the pulse comes down to its lowest.
    pulseCount += int32_t(SwingByClock(pulseSteps, pulse, pulseRising, pulseMin, pulseMax, kPulseStep));
}

void CGameItem::DrawInInventoryScaled(float alpha)
{
    if (inventorySprite)
        DrawAt(inventorySprite, slotX, slotY, alpha, FitScale(inventorySprite->GetTexture(), kListSide));
}

void CGameItem::DrawInItemList(const TVec2& position, float alpha)
{
    if (listSprite) {
        const float scale = listSpriteIsScene ? FitScale(listSprite->GetTexture(), kListSide) : 1.0f;
        DrawAt(listSprite, position.x, position.y, alpha, scale);
    }
}

void CGameItem::DrawInventorySpriteAt(int32_t px, int32_t py) { DrawAt(inventorySprite, float(px), float(py), 1, 1); }

void CGameItem::DrawHeldSpriteAt(int32_t px, int32_t py) { DrawAt(heldSprite, float(px), float(py), 1, 1); }

void CGameItem::DrawBigSprite(const TVec2& position) { DrawAt(bigSprite, position.x, position.y, 1, 1); }

void CGameItem::SetCenterFromRect(int32_t left, int32_t top, int32_t w, int32_t h)
{
    slotX = float(left) + float(w) * 0.5f;
    slotY = float(top) + float(h) * 0.5f;
}

void CGameItem::SetCenterFromPoint(int32_t left, int32_t top)
{
    // Without a picture the size counts as 0, and the given corner itself becomes the slot's
    // centre.
    const TTexturePtr texture = inventorySprite ? inventorySprite->GetTexture() : nullptr;
    slotX = float(left) + float(texture ? texture->GetWidth() : 0) * 0.5f;
    slotY = float(top) + float(texture ? texture->GetHeight() : 0) * 0.5f;
}

void CGameItem::UpdatePickFlight()
{
    if (inScene != 0 || !flying)
        return;
    // Tested before the step is raised, so the landing comes one call after the last step.
    // Clearing the step and followUpDone lets the same item fly again.
    if (flightStep >= kFlightSteps) {
        flightScale = 1.0f;
        flying = false;
        followUpDone = false;
        fade = 0;
        flightStep = 0;
        if (owner) {
            // A shadow is not counted as found, yet with a state from 1 to 9 it still adds to
            // mSavedCounter.
            if (!IsShadow())
                ++owner->mFoundCount;
            if (state >= 1 && state <= 9)
                ++owner->mSavedCounter;
        }
        return;
    }
    flightScale = 1.1f;
    flightStep += 1;
    listFade = std::min(flightStep, kFlightSteps);
    // Falls in a straight line with the step; DrawInScene uses it as the alpha.
    fade = float(1.0 - double(flightStep) / kFlightFadeSteps);
    // followUpDone keeps this to once a flight. With followUpOff set, the flight is not cut short
    // and runs its whole length.
    if (flightStep >= kFollowUpStep && !followUpDone && !followUpOff)
        RunFollowUp();
    if (flightStep >= kFollowUpStep && listFade > 0) {
        listFade = float(double(listFade) - 0.009);
        if (listFade < 0)
            listFade = 0;
    }
}

void CGameItem::RunFollowUp()
{
    followUpDone = true;
    IScenarioHost* game = IScenarioHost::GetInstance();
    if (game)
        game->SetLastPickPosition(TVec2(centerX, centerY));
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    if (overlay && !IsShadow()) {
        // The order matters: the empty name given to ResetFx below means the current effect, so
        // SelectFx has to come first for "PickParticle" to start.
        overlay->SetFxPoint(ScriptNumberToInt(centerX), ScriptNumberToInt(centerY));
        overlay->SelectFx("PickParticle");
        overlay->SetFxSource(runX, runY, "RunningParticle");
        if (effect == "moveInventory" || (IsComicsAction(effect) && state == 6)) {
            // This is the item's own slot only if the inventory already counts it: with 3 items
            // held the newest is index 2, at (167, 536).
            const TPoint slot = NewestInventorySlot(game);
            overlay->SetFxSource(slot.x, slot.y, "RunningParticle");
        }
        overlay->ResetFx("", false, false);
    }
    // The flight ends two frames later.
    flightStep = kFlightSteps - 1;
}

std::unique_ptr<CGameItem> CGameItem::CopyOfRow() const
{
    auto item = std::make_unique<CGameItem>();
    item->name = name;
    item->text = text;
    item->x = x;
    item->y = y;
    item->spriteName = spriteName;
    item->layer = layer;
    item->state = state;
    item->inScene = inScene;
    item->effect = effect;
    item->bigSpriteName = bigSpriteName;
    item->dialogText = dialogText;
    item->inventorySpriteName = inventorySpriteName;
    item->owner = owner;
    item->notListed = notListed;
    // Comes last because it reads the fields just copied; it gives the copy its own pictures, size
    // and centre. Flight, hover and pulse are not copied and start from their defaults.
    item->LoadSprites();
    return item;
}
