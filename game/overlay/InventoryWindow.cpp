#include "game/overlay/InventoryWindow.h"

#include "core/graphics/Renderer.h"
#include "core/graphics/Texture.h"
#include "core/runtime/Platform.h"
#include "core/script/ScriptQuote.h"
#include "core/settings/StringTable.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/WindowStyle.h"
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
    const int hash = name.Find("#");
    const TString label = hash >= 0 ? name.Substring(0, hash) : name;
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label, "", "", "", "", "") : label;
}

bool InBox(int32_t x, int32_t y, int32_t left, int32_t top)
{
    return left <= x && x < left + kSlotSide && top <= y && y < top + kSlotSide;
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
    TWindow::Init(style);
    mRoot = TSprite::Create(0);
    const TString background = style.GetString("bgimage", "");
    const int32_t width = style.GetInt("BGw", 0), height = style.GetInt("BGh", 0);
    if (background.Length() > 0) {
        TSpritePtr sprite = TSprite::Create(0, TTexture::Get(background, 0));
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
    const bool entered = renderer && !renderer->IsIn2d() && renderer->Begin2d();
    if (mRoot)
        mRoot->Draw(kIdentity, -1);
    CGameMain* game = CGameMain::GetInstance();
    TString tooltip;
    bool tooltipDue = false;
    if (game) {
        const CGameItem* selected = game->GetSelectedInventoryItem();
        const size_t shown = std::min<size_t>(game->GetInventoryCount(), kShownItems);
        for (size_t i = 0; i < shown; ++i) {
            CGameItem* item = game->GetInventoryItem(i);
            if (!item || item == selected)
                continue;
            const int32_t left = kSlotLeft + kSlotPitch * int32_t(i % kColumns);
            const int32_t top = kSlotTop + kSlotPitch * int32_t(i / kColumns);
            item->SetCenterFromRect(left, top, 48, 48);
            const bool hovered = InBox(mMouseX, mMouseY, left, top);
            if (item->effect == kArrivalEffect || item->flightStep < 0) {
                Sparkle(*item, left, top);
                if (item->flightStep < 0)
                    item->flightStep = -item->flightStep;
                else
                    item->effect = TString();
            }
            if (item->flightStep > 0) {
                item->flightStep = std::max(item->flightStep - kPopInStep, 0.0f);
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
    if (tooltipDue && mMouseOverBar)
        mTooltip.Draw(tooltip, TPoint(mMouseX, mMouseY), GetScreenRect());
    else if (!tooltipDue)
        mTooltip.Clear();
    if (entered)
        renderer->End2d();
}

void CInventoryWindow::DrawShadow(const CGameItem& item, bool hovered)
{
    const TTexturePtr texture = item.inventorySprite ? item.inventorySprite->GetTexture() : nullptr;
    // A box item pulses in light of its own.
    if (!texture || (item.inScene == 0 && item.state == CGameItem::kStateBox))
        return;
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

bool CInventoryWindow::OnMouseUp(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return false;
    const CGameItem* selected = game->GetSelectedInventoryItem();
    // Every carried item has a place on the click grid, shown or not.
    for (size_t i = 0; i < game->GetInventoryCount(); ++i) {
        CGameItem* item = game->GetInventoryItem(i);
        const int32_t left = kClickLeft + kSlotPitch * int32_t(i % kColumns);
        const int32_t top = kClickTop + kSlotPitch * int32_t(i / kColumns);
        if (!item || item == selected || !InBox(point.x, point.y, left, top))
            continue;
        if (item->state == kMapItemState) {
            TWindowManager* manager = TWindowManager::GetInstance();
            if (IWindowScriptHost* script = manager ? manager->GetScript() : nullptr)
                script->DoLuaString("DisplayDialog{'scripts/item_map.lua',type=" + QuoteScriptString(item->effect) +
                                    "};");
        } else {
            game->SetSelectedInventoryIndex(int32_t(i));
            // The HUD bar empties the hand again as the click passes on to
            // it: without a word the click would seem lost.
            if (!game->IsInventoryUsed() && mNoUseSound)
                mNoUseSound->Play(false);
        }
        mMouseX = mMouseY = 0;
        return game->IsInventoryUsed();
    }
    game->SetSelectedInventoryIndex(-1);
    return false;
}
