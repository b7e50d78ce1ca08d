/*
 * Shows the carried items as a page of slots that two arrows scroll by rows, and lets a click take
 * one in hand. Draw lays out the page from mFirstRow, plays arrivals and pop-ins, and finds the
 * hovered slot from the position that OnMouseMove stored. OnMouseUp works out the same slots
 * again, so a change to the layout must be made in both. DrawOverlay only notes whether the
 * pointer is over the bar, which Draw needs before it shows a tooltip.
 */
#include "game/overlay/InventoryWindow.h"

#include <algorithm>
#include <cstdlib>

#include "core/graphics/Renderer.h"
#include "core/graphics/Texture.h"
#include "core/runtime/Platform.h"
#include "core/script/ScriptQuote.h"
#include "core/settings/StringTable.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/AskedBox.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"

namespace {

const TDrawSpec kIdentity(TVec2(0, 0), 1.0f, 1.0f, 0);
constexpr int32_t kSlotSide = 50;
constexpr float kPopInStep = 0.02f;
// The state of an item whose click opens the item map.
constexpr int32_t kMapItemState = 20;
const char* const kArrivalEffect = "inventoryEffect";
// What a click on a carried item says in a scene that takes none in hand.
const char* const kNoUseSound = "audio/sfx/sfx_no_use.ogg";
constexpr int kEffectSoundGroup = 1000;
// Carried pictures are fitted into a square of this side, as the items draw
// themselves.
constexpr float kItemSide = 50.0f;
// The shadow under each carried picture: its shape darkened, a little down
// and to the right, faint enough that line art keeps its gaps.
const TVec4 kShadowColour(0.16f, 0.09f, 0.03f, 1.0f);
constexpr float kShadowAlpha = 0.45f;
const TVec2 kShadowStep(2, 2);

// The text of an item's name: the string table's, for the part before "#".
TString ItemLabel(const TString& name)
{
    // Items that share a name can differ after the "#": "lamp#2" is looked up as "lamp". Without a
    // string table the cut name itself is shown.
    const int hash = name.Find("#");
    const TString label = hash >= 0 ? name.Substring(0, hash) : name;
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label, "", "", "", "", "") : label;
}

bool InBox(int32_t x, int32_t y, int32_t left, int32_t top)
{
    // The right and bottom edges are left out: a box at 10 takes 10 to 59, so boxes 50 apart share
    // no pixel.
    return left <= x && x < left + kSlotSide && top <= y && y < top + kSlotSide;
}

// The arrows: a triangle of this half width, and the box round each that
// takes its click.
constexpr int32_t kArrowHalf = 7;
// Both ends count in OnArrow, so each box is 29 pixels wide and high.
constexpr int32_t kArrowBoxHalfWidth = 14, kArrowBoxHalfHeight = 14;
// A dark copy a pixel down and right keeps the arrow clear of the brass.
const TVec4 kArrowShadow(0.1f, 0.05f, 0.02f, 0.8f);
const TVec4 kArrowLit(1.0f, 0.86f, 0.55f, 1.0f);
const TVec4 kArrowDim(0.42f, 0.35f, 0.27f, 0.7f);

bool OnArrow(const TPoint& point, int32_t centreX)
{
    return std::abs(point.x - centreX) <= kArrowBoxHalfWidth &&
           std::abs(point.y - CInventoryWindow::kArrowY) <= kArrowBoxHalfHeight;
}

// A triangle pointing up or down, drawn a pixel row at a time.
void DrawTriangle(int32_t centreX, int32_t centreY, bool up, const TVec4& colour)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer)
        return;
    // Seven rows centred on centreY: for 100 they run from 97 to 103. Pointing up, the half width
    // grows from 1 to 7, so the rows are 2 to 14 pixels wide; pointing down, it shrinks from 7 to
    // 1.
    const int32_t top = centreY - kArrowHalf / 2;
    for (int32_t row = 0; row < kArrowHalf; ++row) {
        const int32_t half = up ? row + 1 : kArrowHalf - row;
        renderer->FillRect(TRect(centreX - half, top + row, centreX + half, top + row + 1), colour, nullptr);
    }
}

// The sign of flightStep holds the stage of a pop-in: negative is waiting, positive is running and
// 0 is none, so a running one no longer counts as arriving.
bool Arriving(const CGameItem& item) { return item.effect == kArrivalEffect || item.flightStep < 0; }

// The arrival is seen once: a pop-in still to come waits for the item to
// be drawn.
void EndArrival(CGameItem& item)
{
    if (item.flightStep < 0)
        item.flightStep = -item.flightStep;
    else
        item.effect = TString();
}

}  // namespace

CInventoryWindow::CInventoryWindow() = default;

CInventoryWindow::~CInventoryWindow() { StopTimer(); }

TWindow* CInventoryWindow::Create() { return new CInventoryWindow; }

TClassId CInventoryWindow::ClassId() { return ClassIdOf(&CInventoryWindow::Create); }

void CInventoryWindow::Init(TWindowStyle& style)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || !game->IsBusy())
        StartTimer(16, true, true, false);
    // Applies the style's place, so it must come before the tooltip is given the screen rectangle
    // below.
    TWindow::Init(style);
    mRoot = TSprite::Create(0);
    const TString background = style.GetString("bgimage", "");
    const int32_t width = style.GetInt("BGw", 0), height = style.GetInt("BGh", 0);
    if (background.Length() > 0) {
        TSpritePtr sprite = TSprite::Create(0, TTexture::Get(background, 0));
        // The style gives the top left corner but the sprite is placed by its centre: bgx 10 with
        // BGw 100 gives 60. The size serves for this only and does not scale the picture.
        sprite->spec = TDrawSpec(TVec2(float(style.GetInt("bgx", 0)) + float(width) * 0.5f,
                                       float(style.GetInt("bgy", 0)) + float(height) * 0.5f),
                                 1.0f, 1.0f, 0);
        mRoot->AddChild(sprite);
    }
    mTooltip.Init(style, GetScreenRect());
    mNoUseSound = TSound::Get(kNoUseSound, false, kEffectSoundGroup);
}

void CInventoryWindow::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    // Only a 2D pass begun here is ended here; one already open belongs to the caller and must
    // stay open.
    const bool entered = renderer && !renderer->IsIn2d() && renderer->Begin2d();
    if (mRoot)
        mRoot->Draw(kIdentity, -1);
    CGameMain* game = CGameMain::GetInstance();
    TString tooltip;
    bool tooltipDue = false;
    if (game) {
        const CGameItem* selected = game->GetSelectedInventoryItem();
        const size_t count = game->GetInventoryCount();
        // Items may have gone since the last draw, so the row is put in range before the first
        // index is taken from it.
        KeepRowInRange(count);
        DrawArrows(count);
        const size_t first = FirstShownIndex();
        for (size_t i = 0; i < count; ++i) {
            CGameItem* item = game->GetInventoryItem(i);
            // The item in hand is passed over but still counts in i, so its slot stays empty and
            // the others do not move up.
            if (!item || item == selected)
                continue;
            if (i < first || i >= first + kShownItems) {
                if (Arriving(*item)) {
                    const int32_t arrowX = i < first ? kArrowUpX : kArrowDownX;
                    // An arrival off the page sparkles on the arrow that leads to it. Sparkle adds
                    // 25 to reach a slot's centre, so half a slot is taken off first.
                    Sparkle(*item, arrowX - kSlotSide / 2, kArrowY - kSlotSide / 2);
                    EndArrival(*item);
                }
                continue;
            }
            const size_t slot = i - first;
            const int32_t left = kSlotLeft + kSlotPitch * int32_t(slot % kColumns);
            const int32_t top = kSlotTop + kSlotPitch * int32_t(slot / kColumns);
            item->SetCenterFromRect(left, top, 48, 48);
            const bool hovered = InBox(mMouseX, mMouseY, left, top);
            if (Arriving(*item)) {
                Sparkle(*item, left, top);
                EndArrival(*item);
            }
            if (item->flightStep > 0) {
                // Stopping at 0 matters, as a value below it would read as a new arrival. Starting
                // from 1, the first frame draws at scale 0.02 and full size comes after about 50
                // frames; until then the item has no shadow or tooltip.
                item->flightStep = std::max(item->flightStep - kPopInStep, 0.0f);
                // The pop-in swells one step per drawn frame.
                if (TWindowManager* manager = TWindowManager::GetInstance())
                    manager->Invalidate();
                item->DrawInInventoryScaled(1.0f - item->flightStep);
                continue;
            }
            DrawShadow(*item, hovered);
            item->DrawInInventory(hovered, false);
            if (hovered) {
                tooltip = ItemLabel(item->name);
                tooltipDue = true;
            }
        }
    }
    // A hovered slot with the pointer not noted over the bar falls between the two: the tooltip is
    // neither drawn nor cleared.
    if (tooltipDue && mMouseOverBar)
        mTooltip.Draw(tooltip, TPoint(mMouseX, mMouseY), GetScreenRect());
    else if (!tooltipDue)
        mTooltip.Clear();
    if (entered)
        renderer->End2d();
}

void CInventoryWindow::KeepRowInRange(size_t count)
{
    // Rounds up, so a part-filled last row counts: with 3 columns, 7 items make 3 rows. The first
    // row may go no further than puts the last row at the foot of the page, and stays 0 when
    // everything fits.
    const int32_t rows = int32_t((count + kColumns - 1) / kColumns);
    mFirstRow = std::clamp(mFirstRow, 0, std::max(rows - kShownItems / kColumns, 0));
}

void CInventoryWindow::DrawArrows(size_t count) const
{
    if (count <= size_t(kShownItems))
        return;
    const size_t first = FirstShownIndex();
    DrawTriangle(kArrowUpX + 1, kArrowY + 1, true, kArrowShadow);
    DrawTriangle(kArrowDownX + 1, kArrowY + 1, false, kArrowShadow);
    DrawTriangle(kArrowUpX, kArrowY, true, first > 0 ? kArrowLit : kArrowDim);
    DrawTriangle(kArrowDownX, kArrowY, false, first + kShownItems < count ? kArrowLit : kArrowDim);
}

bool CInventoryWindow::ScrollAt(const TPoint& point, size_t count)
{
    if (count <= size_t(kShownItems))
        return false;
    if (OnArrow(point, kArrowUpX))
        --mFirstRow;
    else if (OnArrow(point, kArrowDownX))
        ++mFirstRow;
    else
        return false;
    // A click on an arrow with nowhere to go is undone here, yet still counts as taken.
    KeepRowInRange(count);
    return true;
}

void CInventoryWindow::DrawShadow(const CGameItem& item, bool hovered)
{
    const TTexturePtr texture = item.inventorySprite ? item.inventorySprite->GetTexture() : nullptr;
    // A box item pulses in light of its own.
    if (!texture || (item.inScene == 0 && item.state == CGameItem::kStateBox))
        return;
    // One sprite serves all items; its texture and spec are set anew for each shadow.
    if (!mShadow)
        mShadow = TSprite::Create(0);
    mShadow->SetTexture(texture);
    const float scale = FitScale(texture, kItemSide) * (hovered ? 1.1f : 1.0f);
    TDrawSpec spec = SceneSpec(TVec2(item.slotX + kShadowStep.x, item.slotY + kShadowStep.y), kShadowAlpha, scale);
    spec.color = kShadowColour;
    DrawWithSpec(*mShadow, spec);
}

void CInventoryWindow::Sparkle(const CGameItem& item, int32_t left, int32_t top)
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    CGameMain* game = CGameMain::GetInstance();
    if (!item.inventorySprite || !overlay || !game)
        return;
    const TRect screen = GetScreenRect();
    const CGameMain::TDisplayGeometry& display = game->GetDisplay();
    overlay->SetFxTarget("HintParticle2", 37.5f, 37.5f);
    // From window to screen, to the middle of the 50 pixel slot, then to game coordinates: left 10
    // in a window at 0 with an extra width of 40 gives 10 + 0 + 25 - 20 = 15.
    overlay->SetFxPoint(left + screen.left + 25 + int32_t(-0.5f * float(display.extraWidth)),
                        top + screen.top + 25 - int32_t(0.5f * float(display.extraHeight)));
    overlay->ResetFx("HintParticle2", false, false);
}

void CInventoryWindow::DrawOverlay()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    const TPoint& pointer = game->GetPointerPosition();
    const CGameMain::TDisplayGeometry& display = game->GetDisplay();
    // The HUD bar records this pointer in game coordinates, so half the extra size is added back
    // before it is compared with a screen rectangle.
    const TPoint point(pointer.x + int32_t(float(display.extraWidth) * 0.5f),
                       pointer.y + int32_t(float(display.extraHeight) * 0.5f));
    mMouseOverBar = GetScreenRect().Contains(point);
}

bool CInventoryWindow::OnMouseMove(const TPoint& point)
{
    mMouseX = point.x;
    mMouseY = point.y;
    return false;
}

// The window's corner stands for no pointer; a slot laid over it would show as hovered.
void CInventoryWindow::OnMouseLeave() { mMouseX = mMouseY = 0; }

bool CInventoryWindow::OnMouseUp(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return false;
    const size_t count = game->GetInventoryCount();
    // An item in hand stays there while the bar scrolls.
    if (ScrollAt(point, count))
        return true;
    const CGameItem* selected = game->GetSelectedInventoryItem();
    const size_t first = FirstShownIndex();
    for (size_t i = first; i < std::min(count, first + kShownItems); ++i) {
        CGameItem* item = game->GetInventoryItem(i);
        const int32_t left = kSlotLeft + kSlotPitch * int32_t((i - first) % kColumns);
        const int32_t top = kSlotTop + kSlotPitch * int32_t((i - first) / kColumns);
        if (!item || item == selected || !InBox(point.x, point.y, left, top))
            continue;
        if (item->state == kMapItemState) {
            TWindowManager* manager = TWindowManager::GetInstance();
            // For a map item, effect holds the type handed to the dialog. It is quoted so that its
            // characters cannot break the Lua call, and the hand is left as it was.
            if (IWindowScriptHost* script = manager ? manager->GetScript() : nullptr)
                script->DoLuaString("DisplayDialog{'scripts/item_map.lua',type=" + QuoteScriptString(item->effect) +
                                    kAskedBoxField + "};");
        } else {
            game->SetSelectedInventoryIndex(int32_t(i));
            // The HUD bar empties the hand again as the click passes on to
            // it: without a word the click would seem lost.
            if (!game->IsInventoryUsed() && mNoUseSound)
                mNoUseSound->Play(false);
        }
        // Forgetting the pointer drops the hover and tooltip until the mouse moves again.
        mMouseX = mMouseY = 0;
        // False lets the click go on to the HUD bar, which empties the hand for a click outside
        // the scene; true keeps the item in hand.
        return game->IsInventoryUsed();
    }
    // A click on an empty slot, or on that of the item already in hand, ends here and empties the
    // hand.
    game->SetSelectedInventoryIndex(-1);
    return false;
}
