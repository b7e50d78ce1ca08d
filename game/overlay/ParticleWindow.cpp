/*
 * Runs scripted particle effects, and draws the item in hand and the button flashes along with
 * them. The style's definitions are templates: ResetFx copies one into a running record with its
 * own sprite, starting at the point SetFxPoint or Chain stored before. Each tick moves the
 * travelling records, waits for the particles of the others to run out, then retires a record and
 * starts its follow-up through ResetFx again. The overlays share a list, from which the destructor
 * picks the next current one.
 */
#include "game/overlay/ParticleWindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/graphics/Renderer.h"
#include "core/graphics/TextBlock.h"
#include "core/runtime/AssetMap.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "game/overlay/GameMenu.h"
#include "game/scenario/GameItem.h"
#include "game/shell/GameMain.h"

namespace {

constexpr int32_t kEffectSoundGroup = 1100;
const char* const kFlashAnimation = "assets/anims/mainbtn";
// Where each flash plays, in the order of EFlash.
const TVec2 kFlashPoints[] = {TVec2(171, 704), TVec2(171, 658), TVec2(859, 728)};
const TDrawSpec kIdentity(TVec2(0, 0), 1.0f, 1.0f, 0);

// Every overlay in creation order; the last one left is the current one.
std::vector<CParticleWindow*> gOverlays;
CParticleWindow* gCurrent = nullptr;

// Both pointers change together, so that GetInstance and the interface's instance name the same
// overlay.
void MakeCurrent(CParticleWindow* overlay)
{
    gCurrent = overlay;
    IParticleOverlay::SetInstance(overlay);
}

// Case does not matter, and a missing field reads as the empty word, which gives false.
bool ReadTrue(const TLuaTable& table, int index)
{
    TString word = table.GetStringAt(index, "");
    word.MakeLower();
    return word == "true";
}

// An empty name gives null, which PlayOnce accepts, so an effect may leave out either of its
// sounds.
std::shared_ptr<TSound> LoadSound(const TString& name)
{
    return name.Length() > 0 ? TSound::Get(name, false, kEffectSoundGroup) : nullptr;
}

// Stops what of the sound plays and plays it once.
void PlayOnce(const std::shared_ptr<TSound>& sound)
{
    if (!sound)
        return;
    sound->Stop();
    sound->Play(false);
}

TVec2 Direction(float x, float y)
{
    TVec2 direction(x, y);
    direction.Normalize();
    return direction;
}

bool Contains(const TRect& rect, int32_t x, int32_t y) { return rect.Contains(TPoint(x, y)); }

TAnimatedSpritePtr MakeFlash(const TTexturePtr& animation, const TVec2& point)
{
    TAnimatedSpritePtr flash = TAnimatedSprite::Create(0);
    flash->SetTexture(animation);
    flash->spec = TDrawSpec(point, 1.0f, 1.0f, 0);
    flash->playMode = TAnimatedSprite::kPlayLetsFinish;
    return flash;
}

TTexturePtr FindFlashAnimation()
{
    TAssetMap animations;
    animations.autoLoad = true;
    return animations.GetAnimatedTexture(kFlashAnimation);
}

}  // namespace

// From here until Init runs there is no current overlay, even while older ones are alive.
CParticleWindow::CParticleWindow() { MakeCurrent(nullptr); }

CParticleWindow::~CParticleWindow()
{
    StopTimer();
    // The overlay must leave the list before the next current one is chosen, or back() could name
    // the one being destroyed. One whose Init never ran is not in the list, and the erase then
    // removes nothing.
    gOverlays.erase(std::remove(gOverlays.begin(), gOverlays.end(), this), gOverlays.end());
    MakeCurrent(gOverlays.empty() ? nullptr : gOverlays.back());
}

TWindow* CParticleWindow::Create() { return new CParticleWindow; }

TClassId CParticleWindow::ClassId() { return ClassIdOf(&CParticleWindow::Create); }

CParticleWindow* CParticleWindow::GetInstance() { return gCurrent; }

void CParticleWindow::Init(TWindowStyle& style)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || !game->IsBusy())
        StartTimer(16, true, true, false);
    MakeCurrent(this);
    // A second Init keeps the overlay's place in the order instead of listing it twice.
    if (std::find(gOverlays.begin(), gOverlays.end(), this) == gOverlays.end())
        gOverlays.push_back(this);
    mCurrentFx = TString();
    mRunning.clear();
    mDefinitions.clear();
    mFxPointX = mFxPointY = mSelectedIndex = -1;
    if (std::unique_ptr<TLuaTable> table{style.GetTable("particles")}) {
        ReadDefinitions(*table);
        mSelectedIndex = PositionOf(mCurrentFx);
    }
    MakeFlashes();
}

void CParticleWindow::ReadDefinitions(const TLuaTable& table)
{
    const int count = table.GetCount();
    // The table is one flat list counted from 1, with kFieldsPerEffect entries for each effect. A
    // last group that is cut short still makes a record, its missing fields read as empty, zero or
    // false. The effect at index 1 becomes the current one.
    for (int i = 1; i <= count; i += kFieldsPerEffect) {
        FxRecord record;
        record.name = table.GetStringAt(i, "");
        record.script = table.GetStringAt(i + 1, "");
        record.moving = ReadTrue(table, i + 2);
        record.endX = ScriptNumberToInt(table.GetNumberAt(i + 3, 0));
        record.endY = ScriptNumberToInt(table.GetNumberAt(i + 4, 0));
        // The direction of travel comes from the start and end points, so the sign is dropped: -4
        // is kept as 4.
        record.speed = std::fabs(float(table.GetNumberAt(i + 5, 0)));
        record.radiusX = float(table.GetNumberAt(i + 6, 0));
        record.radiusY = float(table.GetNumberAt(i + 7, 0));
        record.nextFx = table.GetStringAt(i + 8, "");
        record.chainOnArrival = ReadTrue(table, i + 9);
        record.pathType = ScriptNumberToInt(table.GetNumberAt(i + 10, 0));
        record.startSoundName = table.GetStringAt(i + 11, "");
        record.startSound = LoadSound(record.startSoundName);
        record.stopSoundName = table.GetStringAt(i + 12, "");
        record.stopSound = LoadSound(record.stopSoundName);
        record.shape = ScriptNumberToInt(table.GetNumberAt(i + 13, 0));
        if (i == 1)
            mCurrentFx = record.name;
        // A name defined twice keeps its first definition.
        mDefinitions.emplace(record.name, std::move(record));
    }
}

void CParticleWindow::MakeFlashes()
{
    const TTexturePtr animation = FindFlashAnimation();
    // Without the animation every flash is null. Draw, IsAnimating and OnMouseMove test for that,
    // and DoAnim tries to load it again.
    for (int flash = 0; flash < kFlashCount; ++flash)
        mFlashes[flash] = animation ? MakeFlash(animation, kFlashPoints[flash]) : nullptr;
}

// An unknown name is added with an empty record. Callers tell such a record by its empty name or
// script; FindDefinition looks up a name without adding it.
FxRecord& CParticleWindow::Definition(const TString& name) { return mDefinitions[name]; }

const FxRecord* CParticleWindow::FindDefinition(const TString& name) const
{
    auto found = mDefinitions.find(name);
    return found == mDefinitions.end() ? nullptr : &found->second;
}

int32_t CParticleWindow::PositionOf(const TString& name) const
{
    // The index counts in the container's own order, not the style table's, and holds only until a
    // definition is added or removed.
    auto found = mDefinitions.find(name);
    return found == mDefinitions.end() ? -1 : int32_t(std::distance(mDefinitions.begin(), found));
}

void CParticleWindow::SetFxPoint(int32_t x, int32_t y)
{
    mFxPointX = x;
    mFxPointY = y;
}

void CParticleWindow::SelectFx(const TString& name)
{
    const FxRecord& definition = Definition(name);
    mSelectedIndex = PositionOf(name);
    mCurrentFx = definition.name;
}

FxRecord* CParticleWindow::NamedDefinition(const TString& name)
{
    const TString wanted = NameOrCurrent(name);
    if (wanted.Length() == 0)
        return nullptr;
    FxRecord& definition = Definition(wanted);
    // A record that Definition has just added has an empty name, so the comparison turns an
    // unknown effect into null.
    return definition.name == wanted ? &definition : nullptr;
}

// The point is stored as the end point of the definition. Effects already running hold their own
// copies and keep their course; the next ResetFx takes the new values.
void CParticleWindow::SetFxSource(int32_t x, int32_t y, const TString& name)
{
    if (FxRecord* definition = NamedDefinition(name)) {
        definition->endX = x;
        definition->endY = y;
    }
}

void CParticleWindow::SetFxTarget(const TString& name, float radiusX, float radiusY)
{
    if (FxRecord* definition = NamedDefinition(name)) {
        definition->radiusX = radiusX;
        definition->radiusY = radiusY;
    }
}

// Starts one more run of an effect, even if others of the same name are running. The order
// matters: the sprite's values are set before its script loads, and the script lines run
// afterwards adjust what that script has set up.
void CParticleWindow::ResetFx(const TString& name, bool clearNext, bool drawnByOwner)
{
    const TString wanted = NameOrCurrent(name);
    if (CGameMain* game = CGameMain::GetInstance())
        game->WriteRunLog(TString::Format("\t(ParticleWindow) ResetFx ParticleName: %s", wanted.CStr()), 2);
    const FxRecord definition = Definition(wanted);
    // A name without a definition ends here, since the record added for it has no script.
    if (definition.script.Length() == 0)
        return;
    auto record = std::make_unique<FxRecord>(definition);
    // Loaded once, below, after the values its script reads: an effect
    // started again and again (the hint button's sparkle) makes its script's
    // state once for each start.
    record->sprite = TFxSprite::ForScript(1, definition.script);
    if (!record->sprite)
        return;
    // Chain asks for this when an effect names itself as its follow-up: it then runs once more and
    // ends, instead of starting itself for ever.
    if (clearNext)
        record->nextFx = TString();
    // Draw leaves such an effect out, while Update still moves and retires it like the others.
    record->drawnByOwner = drawnByOwner;
    record->position = TVec2(float(mFxPointX), float(mFxPointY));
    TFxSprite& sprite = *record->sprite;
    sprite.SetPosition(record->position);
    sprite.radiusX->value = record->radiusX;
    sprite.radiusY->value = record->radiusY;
    const TVec2 end(float(record->endX), float(record->endY));
    sprite.lastPartPosition->value = end;
    float particles = 100.0f;
    if (record->shape == 1) {
        // The oval's perimeter (Ramanujan's first approximation), a particle
        // for every few pixels of it.
        const float rx = record->radiusX, ry = record->radiusY;
        // Both radii at 100 give (300 - 100) * pi * 0.3, about 188 particles on a perimeter of
        // about 628 pixels.
        particles = float(((ry + rx) * 1.5f - std::sqrt(ry * rx)) * std::numbers::pi * 0.3);
    } else if (record->shape == 2) {
        // A line of 200 pixels from start to end gets 60 particles.
        particles = (end - record->position).Length() * 0.3f;
    }
    sprite.maxPartNum->value = particles;
    record->startX = int32_t(record->position.x);
    record->startY = int32_t(record->position.y);
    sprite.LoadScript(definition.script, nullptr, false);
    TLuaParticleSystem& system = sprite.GetParticles();
    // The local definition is a copy, so the code is stored through a fresh lookup to reach the
    // lasting record.
    Definition(wanted).scriptCode = system.GetScriptCode();
    if (record->shape == 1 || record->shape == 2) {
        const int32_t count = int32_t(particles);
        system.RunScript(TString::Format("SetNumParticles(%d);", count));
        system.RunScript(TString::Format("numOfStartParts=%d;", count));
    }
    if (record->moving) {
        // The particles start moving towards the end point.
        const TVec2 direction = Direction(end.x - record->position.x, end.y - record->position.y);
        // For an end point straight to the right the direction is (1, 0), so vx is -10 and vy is
        // 0, and the range below runs from Vec2(10, 0) to Vec2(-10, 0).
        const int32_t vx = int32_t(-10.0f * direction.x), vy = int32_t(-10.0f * direction.y);
        system.RunScript(
            TString::Format("pPosition:Init(fRange(Vec2(%d, %d), Vec2(%d, %d))+dLocus);", -vx, -vy, vx, vy));
    }
    system.RunScript("gActive = true;");
    // The sound is taken out first, because the record pointer is empty once it has been moved
    // into the list.
    const std::shared_ptr<TSound> startSound = record->startSound;
    mRunning.push_back(std::move(record));
    PlayOnce(startSound);
}

// Ends only the first running record of that name, in starting order, and does not start its
// follow-up.
void CParticleWindow::StopFx(const TString& name)
{
    auto found = std::find_if(mRunning.begin(), mRunning.end(),
                              [&](const std::unique_ptr<FxRecord>& record) { return record->name == name; });
    if (found != mRunning.end())
        Retire(found);
}

// An empty name asks whether any effect is running at all.
bool CParticleWindow::IsFxRunning(const TString& name)
{
    if (name.Length() == 0)
        return !mRunning.empty();
    return std::any_of(mRunning.begin(), mRunning.end(),
                       [&](const std::unique_ptr<FxRecord>& record) { return record->name == name; });
}

// The record leaves the list before its particles are ended and its stop sound plays. The iterator
// is invalid afterwards, so a loop that calls this must not advance it.
void CParticleWindow::Retire(std::list<std::unique_ptr<FxRecord>>::iterator record)
{
    std::unique_ptr<FxRecord> retired = std::move(*record);
    mRunning.erase(record);
    if (retired->sprite)
        retired->sprite->GetParticles().Done();
    PlayOnce(retired->stopSound);
}

void CParticleWindow::Chain(const FxRecord& record, int32_t x, int32_t y)
{
    mFxPointX = x;
    mFxPointY = y;
    // A copy: starting the follow-up may outlive the record's name.
    const TString next = record.nextFx;
    // This appends to mRunning while Update may be walking it. A std::list keeps the iterator and
    // the current record valid through that, and the same pass can reach an effect chained on
    // arrival.
    ResetFx(next, record.name == next, false);
}

bool CParticleWindow::OnTimer()
{
    Update();
    return true;
}

// A moving effect passes through three stages: it travels, it is told to stop on a tick after its
// arrival, and it is retired once no particles are left. An effect that does not move starts at
// the last stage.
void CParticleWindow::Update()
{
    for (auto it = mRunning.begin(); it != mRunning.end(); ++it) {
        FxRecord& record = **it;
        if (!record.sprite || !record.sprite->IsActive())
            continue;
        // A moving record of speed 0 takes no step and never arrives, so it stays in the list
        // until StopFx or a new Init removes it.
        if (record.moving && !record.arrived) {
            MoveOneStep(record);
            continue;
        }
        if (record.moving) {
            record.sprite->GetParticles().RunScript("gActive = false;");
            // With this cleared, later ticks skip the stop line and look only at the particle
            // count.
            record.moving = false;
        }
        if (record.sprite->GetParticles().GetParticleCount() > 0)
            continue;
        // A follow-up due on arrival was already started by MoveOneStep. This one must start
        // before the record is retired, as Chain reads its name and position.
        if (record.nextFx.Length() > 0 && !record.chainOnArrival)
            Chain(record, int32_t(record.position.x), int32_t(record.position.y));
        // One retirement per tick.
        Retire(it);
        return;
    }
}

// Takes one step along the path its type names: 1 a straight line, 2 a widening spiral about the
// start, 3 a fixed number of turns about it, 4 an orbit whose centre drifts to the end. Here next
// is the effect's new position, and test is the point compared with the end to find the arrival.
void CParticleWindow::MoveOneStep(FxRecord& record)
{
    if (record.script.Length() == 0 || !record.moving || record.speed == 0)
        return;
    const TVec2 current = record.position;
    // Measured from the start rather than the current position, the direction of a straight path
    // stays the same for the whole way.
    const TVec2 direction = Direction(float(record.endX - record.startX), float(record.endY - record.startY));
    const TVec2 step = direction * record.speed;
    TVec2 next = current + step;
    // Equal radii of 50 give 50, while 40 and 60 give 50 + 40 = 90, so an uneven orbit turns more
    // slowly. At speed 5 and radii of 50 each step turns 0.1 radians, about 63 steps to a full
    // turn.
    const float meanRadius = record.radiusX == record.radiusY
                                 ? record.radiusX
                                 : (record.radiusX + record.radiusY) * 0.5f + std::min(record.radiusX, record.radiusY);
    // Without a radius an orbit has no circumference to advance along.
    const float turn = meanRadius != 0 ? record.speed / meanRadius : 0.0f;
    const float angle = record.angle + turn;
    // Sine drives x and cosine y, so angle 0 lies radiusY below the centre.
    const TVec2 onOrbit(float(record.startX) + std::sin(angle) * record.radiusX,
                        float(record.startY) + std::cos(angle) * record.radiusY);
    TVec2 test = next;
    bool orbitDone = false;
    switch (record.pathType) {
    case 1:
        test = next;
        break;
    case 2:
        next = test = onOrbit;
        record.angle = angle;
        // Both radii grow with the turn: 0.1 radians widen each of them by 2 pixels a step.
        record.radiusX += turn * 20.0f;
        record.radiusY += turn * 20.0f;
        break;
    case 3: {
        next = onOrbit;
        test = current;
        record.angle = angle;
        // For this path endX is a number of turns, not a place: 2 ends it after 4 pi, about 12.57
        // radians, and zero or less counts as one turn. Negative radii turn it the other way,
        // hence the test against -full.
        const float turns = record.endX > 0 ? float(record.endX) : 1.0f;
        const float full = float(2.0 * std::numbers::pi) * turns;
        orbitDone = angle >= full || angle <= -full;
        break;
    }
    case 4:
        next = onOrbit;
        record.angle = angle;
        // The centre moves at a fifth of the speed, cut to whole pixels: speed 10 along (1, 0)
        // shifts it by 2. The arrival is tested on this centre, not on the orbiting position.
        record.startX = int32_t(float(record.startX) + (record.speed / 5.0f) * direction.x);
        record.startY = int32_t(float(record.startY) + (record.speed / 5.0f) * direction.y);
        test = TVec2(float(record.startX), float(record.startY));
        break;
    default:
        next = test = current;
        break;
    }
    const float endX = float(record.endX), endY = float(record.endY);
    // An axis is reached when the tested point is at or past the end in the direction of travel.
    // Moving right by 3 towards 100, 99 is short of it and 102 has reached it. An axis with no
    // movement counts as reached at once, so a level path waits only for x.
    const bool reachedX = (step.x <= 0 && endX >= test.x) || (step.x >= 0 && endX <= test.x) || orbitDone;
    const bool reachedY =
        (step.y <= 0 && endY >= test.y) || (step.y >= 0 && endY <= test.y) || (record.pathType == 3 && orbitDone);
    // Only the straight path is pulled back onto its end: a step that lands on 102 for an end of
    // 100 is set to 100. The others keep their place on the orbit.
    if (record.pathType == 1) {
        if (reachedX)
            next.x = endX;
        if (reachedY)
            next.y = endY;
    }
    if (reachedX && reachedY) {
        record.arrived = true;
        // The follow-up starts at the end point while this effect's remaining particles are still
        // to run out.
        if (record.chainOnArrival)
            Chain(record, record.endX, record.endY);
    }
    record.position = next;
    record.sprite->SetPosition(next);
}

void CParticleWindow::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    const bool entered = renderer && !renderer->IsIn2d() && renderer->Begin2d();
    // The drawing order is the stacking order: the item in hand lies under the effects, and the
    // banner and the flashes come over them.
    DrawItemInHand();
    for (const std::unique_ptr<FxRecord>& record : mRunning) {
        if (record->sprite && !record->drawnByOwner)
            record->sprite->Draw(kIdentity, -1);
    }
    DrawDeveloperBanner();
    for (const TAnimatedSpritePtr& flash : mFlashes) {
        if (flash && flash->IsPlaying(0))
            flash->Draw(kIdentity, -1);
    }
    if (entered)
        renderer->End2d();
    // Only a running effect, a flash or a held item moves by itself; an
    // effect on its way steps once per drawn frame and asks for each.
    if (TWindowManager* manager = TWindowManager::GetInstance(); manager && IsTravelling())
        manager->Invalidate();
    else if (manager && IsAnimating())
        manager->InvalidateAnimation();
}

// Uses the conditions under which Update calls MoveOneStep, so full redraws are asked for only
// while some effect is on its way.
bool CParticleWindow::IsTravelling() const
{
    return std::any_of(mRunning.begin(), mRunning.end(), [](const std::unique_ptr<FxRecord>& record) {
        return record->sprite && record->sprite->IsActive() && record->moving && !record->arrived;
    });
}

bool CParticleWindow::IsAnimating() const
{
    for (const TAnimatedSpritePtr& flash : mFlashes)
        if (flash && flash->IsPlaying(0))
            return true;
    CGameMain* game = CGameMain::GetInstance();
    return !mRunning.empty() || (game && game->GetSelectedInventoryItem());
}

void CParticleWindow::DrawItemInHand()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || !game->IsOverlayOn())
        return;
    CGameItem* item = game->GetSelectedInventoryItem();
    // The pointer's place is known only after a move has set mPointerIn; until then the item is
    // not drawn.
    if (!item || item->notHeld || !mPointerIn)
        return;
    // Some items are held by their top-left corner rather than their centre.
    const int32_t x = mMouseX + (item->heldOffset ? 16 : 0), y = mMouseY + (item->heldOffset ? 32 : 0);
    if (item->heldSprite) {
        item->DrawHeldSpriteAt(x, y);
        return;
    }
    const TTexturePtr texture = item->inventorySprite ? item->inventorySprite->GetTexture() : nullptr;
    if (!texture)
        return;
    // Without a held picture the inventory picture is centred on the point: one of 64 by 64 at
    // (400, 300) gives the corner (368, 268).
    item->SetCenterFromPoint(int32_t(float(x) - float(texture->GetWidth()) * 0.5f),
                             int32_t(float(y) - float(texture->GetHeight()) * 0.5f));
    item->DrawInInventory(false, false);
}

void CParticleWindow::DrawDeveloperBanner()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || !game->IsDeveloperMode())
        return;
    TTextBlock* banner = TTextBlock::Create("CheatMode is active", 190, 30, 0, nullptr, 24, TVec4(1, 1, 1, 1));
    if (!banner)
        return;
    banner->DrawAt(TRect(834, 0, 834 + 190, 30), 1.0f, 0, 1.0f, nullptr);
    // The block is made for this one draw and destroyed after it, so it must not be used beyond
    // this line.
    TTextBlock::Destroy(banner);
}

bool CParticleWindow::OnMouseMove(const TPoint& point)
{
    mMouseX = point.x;
    mMouseY = point.y;
    mPointerIn = true;
    CGameMain* game = CGameMain::GetInstance();
    CGameMenu* bar = game ? game->GetHudBar() : nullptr;
    // The position is stored above even without a HUD bar, since DrawItemInHand needs it; only the
    // button effects depend on the bar.
    if (!bar)
        return false;
    const CGameMain::THudButtons& buttons = game->GetHudButtons();
    if (mFlashes[kMenuFlash] && Contains(buttons.mainMenu, point.x, point.y))
        mFlashes[kMenuFlash]->Play("DoAnim");
    if (mFlashes[kMapFlash] && Contains(buttons.openMap, point.x, point.y))
        mFlashes[kMapFlash]->Play("DoAnim");
    if (Contains(buttons.hint, point.x, point.y)) {
        // The ready animation starts over under the pointer.
        if (bar->IsReady())
            bar->StartHint(false, false);
        bar->StartHint(true, true);
    }
    return false;
}

// There is a single flash for free points, so a second call moves it to the new point instead of
// adding another. If Init found no animation, it is looked for again here, and without one the
// call does nothing.
void CParticleWindow::DoAnim(const TVec2& point)
{
    TAnimatedSpritePtr& flash = mFlashes[kPointFlash];
    if (!flash) {
        const TTexturePtr animation = FindFlashAnimation();
        if (!animation)
            return;
        flash = MakeFlash(animation, point);
    }
    flash->spec = TDrawSpec(point, 1.0f, 1.0f, 0);
    flash->playMode = TAnimatedSprite::kPlayLetsFinish;
    flash->Play("DoAnim");
}
