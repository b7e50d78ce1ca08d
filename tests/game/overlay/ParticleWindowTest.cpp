// The particle overlay's effects on tiny effect scripts: the "particles"
// table, starts and the lines they run, travel, chains, retirements, sounds
// and the flashes of the HUD buttons.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/files/ScriptFileSource.h"
#include "core/script/LuaTable.h"
#include "core/windows/WindowStyle.h"
#include "game/overlay/GameMenu.h"
#include "game/overlay/ParticleWindow.h"
#include "game/scenario/GameItem.h"
#include "game/shell/GameMain.h"
#include "tests/core/support/RecordingRenderer.h"
#include "tests/game/scenario/support/ScenarioFixture.h"

namespace {

// Drives the particle overlay with small Lua effects and checks the records, script globals,
// sprite positions and sound calls that result. The "particles" table becomes definitions, ResetFx
// turns a definition into a running record with its own sprite and script, and Update moves the
// records, starts chained effects and retires finished ones. New records join at the back of the
// running list. An effect must be drawn once before updates act on it, so the tests draw first.
// The tests of the HUD buttons and of the item in hand also need CGameMain, which they destroy
// after the overlay.
std::string Text(const TVec2& v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", double(v.x), double(v.y));
    return text;
}

// Three particles at once that live 40 ms.
const char kBurst[] = "pAge = Allocate(1)\n"
                      "SetNumParticles(3)\n"
                      "pPosition:Init(dLocus)\n"
                      "pAge:Anim(pAge + fAge())\n"
                      "Anim(fExpire(fGreater(pAge, 40)))\n"
                      "gBurst = true\n"
                      "function Update(s) if gBurst then CreateParticles(3) gBurst = false end end\n";

// A particle every update while active, each living 40 ms; it records the
// particle counts and vectors that the overlay's lines ask for.
const char kStream[] = "gLog = ''\n"
                       "local setNum, vec = SetNumParticles, Vec2\n"
                       "function SetNumParticles(n) gLog = gLog .. 'SetNumParticles(' .. n .. ') ' setNum(n) end\n"
                       "function Vec2(x, y) gLog = gLog .. 'Vec2(' .. x .. ',' .. y .. ') ' return vec(x, y) end\n"
                       "pAge = Allocate(1)\n"
                       "SetNumParticles(50)\n"
                       "pAge:Anim(pAge + fAge())\n"
                       "Anim(fExpire(fGreater(pAge, 40)))\n"
                       "gLog = ''\n"
                       "function Update(s) if gActive then CreateParticles(1) end end\n";

// The script source is installed before a test makes an overlay, because an effect names its
// script by path. Overlays are locals of the test bodies, so they are gone when the destructor
// removes the source again.
class ParticleOverlay : public ScenarioFixture {
protected:
    ParticleOverlay()
    {
        InstallScriptFileSource();
        AddFile("fx/burst.lua", kBurst);
        AddFile("fx/stream.lua", kStream);
    }

    ~ParticleOverlay() override { RemoveScriptFileSource(); }

    // An overlay initialised from the "particles" table's entries.
    std::unique_ptr<CParticleWindow> MakeOverlay(const std::string& particles)
    {
        // The entries are pasted into a Lua table constructor, so a test writes them as Lua
        // source, with strings in single quotes. An empty argument gives an empty "particles"
        // table.
        script.DoLuaString(("style = { particles = { " + particles + " } }").c_str());
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script.GetState()));
        std::unique_ptr<TLuaTable> table(globals->GetTable("style"));
        auto overlay = std::make_unique<CParticleWindow>();
        TWindowStyle style(table.get());
        overlay->Init(style);
        return overlay;
    }

    // One timer tick as the window manager runs it: a frame drawn, the
    // particles' task for 16 ms, the overlay's update.
    void Tick(CParticleWindow& overlay)
    {
        // Drawing comes first because an effect that was never drawn is not updated. The time step
        // then ages the particles, and Update acts on what is left of them.
        overlay.Draw();
        RunUntil(now + 16);
        overlay.Update();
    }

    // The value of the expression in the effect's script, as text.
    static std::string ScriptText(const FxRecord& record, const char* expression)
    {
        TLuaParticleSystem& system = record.sprite->GetParticles();
        // The value goes as a string into a global of the effect's own Lua state and is read back
        // from there. With tostring, booleans and numbers can be compared as text too, such as
        // "true" or "18".
        system.RunScript(TString::Format("gOut = tostring(%s)", expression));
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(system.GetScriptState()));
        return globals->GetString("gOut", "").CStr();
    }

    // The front record is the one that has been running longest. The list must not be empty.
    static const FxRecord& First(const CParticleWindow& overlay) { return *overlay.GetRunning().front(); }

    // Counts from the start of the test, so the expected numbers add start and end sounds
    // together.
    size_t DevicePlays() { return device->Calls(ESoundCall::Play).size(); }

    RecordingRenderer renderer;
};

TEST_F(ParticleOverlay, ReadsFourteenValuesPerEffect)
{
    // 20 values: the second group stops after its sixth.
    auto overlay = MakeOverlay("'Spark', 'fx/burst.lua', 'TRUE', 5, 6, -3, 4, 2, 'Glow', 'True', 1, '', '', 1, "
                               "'Glow', 'fx/burst.lua', 'yes', 7.9, -8.9, 2");
    EXPECT_EQ(overlay->GetDefinitionCount(), 2u);
    // The table's first entry becomes the current effect, whatever its place in the map.
    EXPECT_EQ(overlay->GetCurrentFx(), "Spark");
    // Map order: "Glow" before "Spark".
    EXPECT_EQ(overlay->GetSelectedIndex(), 1);
    const FxRecord* spark = overlay->FindDefinition("Spark");
    ASSERT_NE(spark, nullptr);
    // 'TRUE' and 'True' both count as true, while 'yes' for the other effect does not.
    EXPECT_TRUE(spark->moving);
    EXPECT_TRUE(spark->chainOnArrival);
    // The sign of the speed is dropped: -3 becomes 3.
    EXPECT_EQ(spark->speed, 3.0f);
    EXPECT_EQ(spark->nextFx, "Glow");
    EXPECT_EQ(spark->shape, 1);
    const FxRecord* glow = overlay->FindDefinition("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->moving);
    // Fractions are cut towards zero, so 7.9 gives 7 and -8.9 gives -8 rather than -9.
    EXPECT_EQ(glow->endX, 7);
    EXPECT_EQ(glow->endY, -8);
    EXPECT_EQ(glow->speed, 2.0f);
    // From here on the values are absent from the table and come out as zero or an empty string.
    EXPECT_EQ(glow->radiusX, 0.0f);
    EXPECT_EQ(glow->nextFx, "");
    EXPECT_EQ(glow->pathType, 0);

    // A name given twice keeps its first definition.
    overlay = MakeOverlay("'A', 'fx/burst.lua', 'true', 1, 1, 1, 1, 1, '', '', 1, '', '', 0, "
                          "'A', 'fx/stream.lua', 'false', 2, 2, 2, 2, 2, '', '', 2, '', '', 0");
    ASSERT_EQ(overlay->GetDefinitionCount(), 1u);
    EXPECT_EQ(overlay->FindDefinition("A")->script, "fx/burst.lua");

    // Without the table nothing is defined.
    overlay = MakeOverlay("");
    EXPECT_EQ(overlay->GetDefinitionCount(), 0u);
    EXPECT_EQ(overlay->GetCurrentFx(), "");
}

TEST_F(ParticleOverlay, UnknownNamesStartAndChangeNothing)
{
    auto overlay = MakeOverlay("'Spark', 'fx/burst.lua', '', 0, 0, 0, 0, 0, '', '', 0, '', '', 0");
    EXPECT_FALSE(overlay->IsFxRunning(""));
    overlay->ResetFx("Nothing", false, false);
    EXPECT_FALSE(overlay->IsFxRunning(""));
    overlay->SetFxSource(3, 4, "Other");
    overlay->SetFxTarget("Other", 5, 6);
    // After the two setters an entry named Other can be found, but the numbers passed to them were
    // not written into it.
    const FxRecord* other = overlay->FindDefinition("Other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->endX, 0);
    EXPECT_EQ(other->radiusX, 0.0f);

    // The current effect for an empty name; a selected unknown name leaves
    // no current effect.
    overlay->SetFxSource(3, 4, "");
    // SetFxSource writes the end point of the definition, so endX takes the 3.
    EXPECT_EQ(overlay->FindDefinition("Spark")->endX, 3);
    overlay->ResetFx("", false, false);
    EXPECT_TRUE(overlay->IsFxRunning(""));
    EXPECT_TRUE(overlay->IsFxRunning("Spark"));
    EXPECT_FALSE(overlay->IsFxRunning("Glow"));
    overlay->SelectFx("Missing");
    EXPECT_EQ(overlay->GetCurrentFx(), "");
    overlay->SelectFx("Spark");
    EXPECT_EQ(overlay->GetCurrentFx(), "Spark");
}

TEST_F(ParticleOverlay, AStartRunsItsSetUpLinesAtTheEffectPoint)
{
    // An oval of radius 10 and a travelling line to the right.
    auto overlay = MakeOverlay("'Oval', 'fx/stream.lua', '', 0, 0, 0, 10, 10, '', '', 0, '', '', 1, "
                               "'Line', 'fx/stream.lua', 'true', 150, 20, 5, 0, 0, '', '', 1, '', '', 2");
    // Set before the start, which copies the point into the record and its sprite.
    overlay->SetFxPoint(30, 40);
    overlay->ResetFx("Oval", false, false);
    const FxRecord& oval = First(*overlay);
    // The script empties gLog after its own SetNumParticles(50), so the log holds just what the
    // overlay ran. The count is the length of the outline times 0.3: 2 x 3.14159 x 10 x 0.3 =
    // 18.85, cut to 18.
    EXPECT_EQ(ScriptText(oval, "gLog"), "SetNumParticles(18) ");
    EXPECT_EQ(ScriptText(oval, "numOfStartParts"), "18");
    EXPECT_EQ(ScriptText(oval, "gActive"), "true");
    EXPECT_EQ(Text(oval.sprite->GetPosition()), "30,40");
    EXPECT_EQ(oval.startX, 30);
    // The sprite keeps the count as it was before the cut to a whole number, about 18.85.
    EXPECT_FLOAT_EQ(oval.sprite->maxPartNum->value, float(20 * 3.14159265 * 0.3));
    EXPECT_EQ(oval.sprite->radiusX->value, 10.0f);

    // |(150, 20) - (30, 20)| x 0.3 = 36 particles, thrown towards the end.
    overlay->SetFxPoint(30, 20);
    overlay->ResetFx("Line", true, true);
    // The oval is still running, so the new record is found at the back.
    const FxRecord& line = *overlay->GetRunning().back();
    EXPECT_EQ(ScriptText(line, "gLog"), "SetNumParticles(36) Vec2(10,0) Vec2(-10,0) ");
    EXPECT_EQ(Text(line.sprite->lastPartPosition->value), "150,20");
    EXPECT_TRUE(line.drawnByOwner);
}

TEST_F(ParticleOverlay, EndedEffectsRetireOnePerTickWithTheirSounds)
{
    AddSound("audio/sfx/whoosh.ogg");
    AddSound("audio/sfx/pop.ogg");
    auto overlay = MakeOverlay("'Pop', 'fx/burst.lua', '', 0, 0, 0, 0, 0, '', '', 0, "
                               "'audio/sfx/whoosh.ogg', 'audio/sfx/pop.ogg', 0");
    overlay->ResetFx("Pop", false, false);
    // A second start of the same name adds a record instead of replacing the first, and each start
    // plays its sound at once.
    overlay->ResetFx("Pop", false, false);
    EXPECT_EQ(DevicePlays(), 2u);
    // Not drawn yet: nothing is updated or retired.
    RunUntil(now + 100);
    // The 100 ms are more than twice a particle's life, so time alone would have ended both
    // effects.
    overlay->Update();
    ASSERT_EQ(overlay->GetRunning().size(), 2u);

    // Both die in the same tick and leave on two.
    int ticks = 0;
    // Ends at the first departure. Particles expire once past 40 ms, so steps of 16 ms need at
    // least three ticks: 16, 32, 48.
    while (overlay->GetRunning().size() == 2 && ticks < 20) {
        Tick(*overlay);
        ++ticks;
    }
    EXPECT_GT(ticks, 2);
    EXPECT_EQ(overlay->GetRunning().size(), 1u);
    // Two start sounds, and the end sound of the first effect to leave.
    EXPECT_EQ(DevicePlays(), 3u);
    // The sprite is copied out of the record, which leaves the list in the next tick, so that it
    // can still be asked whether it is done.
    const TFxSpritePtr last = overlay->GetRunning().front()->sprite;
    Tick(*overlay);
    EXPECT_FALSE(overlay->IsFxRunning(""));
    EXPECT_TRUE(last->IsDone());
    EXPECT_EQ(DevicePlays(), 4u);
}

TEST_F(ParticleOverlay, AnEffectStartedAgainAfterItRetiredRunsTheScriptItsFirstStartCompiled)
{
    auto overlay = MakeOverlay("'Pop', 'fx/burst.lua', '', 0, 0, 0, 0, 0, '', '', 0, '', '', 0");
    overlay->ResetFx("Pop", false, false);
    ASSERT_EQ(overlay->GetRunning().size(), 1u);
    // A weak pointer, so that the test does not keep the compiled code alive itself and can tell
    // whether something else does.
    const std::weak_ptr<TScriptCode> compiled = First(*overlay).sprite->GetParticles().GetScriptCode();
    ASSERT_FALSE(compiled.expired());
    for (int tick = 0; tick < 20 && overlay->IsFxRunning(""); ++tick)
        Tick(*overlay);
    ASSERT_FALSE(overlay->IsFxRunning(""));
    // No effect is running, yet the code is still held, so its life does not depend on the effect
    // that compiled it.
    EXPECT_FALSE(compiled.expired());

    overlay->ResetFx("Pop", false, false);
    ASSERT_EQ(overlay->GetRunning().size(), 1u);
    // Compares the objects and not their contents: a fresh compile of the same text would not
    // match.
    EXPECT_EQ(First(*overlay).sprite->GetParticles().GetScriptCode(), compiled.lock());
}

TEST_F(ParticleOverlay, AnEffectChainedToItselfPlaysTwice)
{
    AddSound("audio/sfx/whoosh.ogg");
    auto overlay = MakeOverlay("'Twice', 'fx/burst.lua', '', 0, 0, 0, 0, 0, 'Twice', '', 0, "
                               "'audio/sfx/whoosh.ogg', '', 0");
    overlay->SetFxPoint(12, 34);
    overlay->ResetFx("Twice", false, false);
    // The limit of 40 ticks ends the loop even if the chain were to repeat without end.
    for (int tick = 0; tick < 40 && overlay->IsFxRunning(""); ++tick) {
        // An empty nextFx tells the copy from the first run, whose record still names "Twice".
        if (overlay->GetRunning().size() == 1 && First(*overlay).nextFx.Length() == 0) {
            // The copy starts where the first ended, with no follow-up.
            EXPECT_EQ(Text(First(*overlay).position), "12,34");
        }
        Tick(*overlay);
    }
    EXPECT_FALSE(overlay->IsFxRunning(""));
    // One start sound for each run. A copy that kept its nextFx would have started a third.
    EXPECT_EQ(DevicePlays(), 2u);
}

TEST_F(ParticleOverlay, AStraightTravelSnapsToItsEndAndChainsThere)
{
    auto overlay = MakeOverlay("'Run', 'fx/stream.lua', 'true', 25, 40, 10, 0, 0, 'Pop', 'true', 1, '', '', 0, "
                               "'Pop', 'fx/burst.lua', '', 0, 0, 0, 0, 0, '', '', 0, '', '', 0");
    overlay->SetFxPoint(5, 40);
    overlay->ResetFx("Run", false, false);
    // The draw makes the effect ready for updates. The loop below calls Update twice with no time
    // passing in between, so the travel goes by steps and not by milliseconds.
    overlay->Draw();
    RunUntil(now + 16);
    std::string path;
    for (int step = 0; step < 2; ++step) {
        overlay->Update();
        path += Text(First(*overlay).position) + " ";
    }
    // 10 pixels a step, the last cut short.
    EXPECT_EQ(path, "15,40 25,40 ");
    // The chained effect joined at the back, so the front is still the one that travelled.
    const FxRecord& run = First(*overlay);
    EXPECT_TRUE(run.arrived);
    EXPECT_EQ(Text(run.sprite->GetPosition()), "25,40");
    // The follow-up starts on arrival and does not wait for the first effect to retire, so both
    // run for a while.
    ASSERT_EQ(overlay->GetRunning().size(), 2u);
    EXPECT_EQ(overlay->GetRunning().back()->name, "Pop");
    EXPECT_EQ(Text(overlay->GetRunning().back()->position), "25,40");

    // Arrived, it stops emitting, and retires once its particles are gone.
    Tick(*overlay);
    // Clearing gActive is what stops the emission, since the script's Update creates a particle
    // only while it is true.
    EXPECT_EQ(ScriptText(run, "gActive"), "false");
    for (int tick = 0; tick < 40 && overlay->IsFxRunning("Run"); ++tick)
        Tick(*overlay);
    EXPECT_FALSE(overlay->IsFxRunning("Run"));
}

TEST_F(ParticleOverlay, TravelWithoutSpeedOrRadiusStaysPut)
{
    // Speed 0 never arrives, so only a stop ends it; spiral and orbit
    // paths with both radii 0 stay on their centre.
    auto overlay = MakeOverlay("'Still', 'fx/stream.lua', 'true', 300, 300, 0, 0, 0, '', '', 1, '', '', 0, "
                               "'Spiral', 'fx/stream.lua', 'true', 300, 300, 4, 0, 0, '', '', 2, '', '', 0, "
                               "'Orbit', 'fx/stream.lua', 'true', 2, 300, 4, 0, 0, '', '', 3, '', '', 0");
    overlay->SetFxPoint(50, 60);
    for (const char* name : {"Still", "Spiral", "Orbit"})
        overlay->ResetFx(name, false, false);
    // Sixty ticks are 960 ms against a particle's life of 40 ms. The effects stay listed because
    // they never arrive, so their scripts keep making new particles.
    for (int tick = 0; tick < 60; ++tick)
        Tick(*overlay);
    ASSERT_EQ(overlay->GetRunning().size(), 3u);
    for (const auto& record : overlay->GetRunning()) {
        EXPECT_EQ(Text(record->position), "50,60") << record->name.CStr();
        EXPECT_EQ(record->angle, 0.0f) << record->name.CStr();
        EXPECT_FALSE(record->arrived) << record->name.CStr();
    }
    // The record goes at once, with no tick in between, and the other two keep running.
    overlay->StopFx("Still");
    EXPECT_FALSE(overlay->IsFxRunning("Still"));
    EXPECT_EQ(overlay->GetRunning().size(), 2u);
}

TEST_F(ParticleOverlay, AnOrbitEndsAfterItsTurns)
{
    // Radius 10 and speed 5: half a radian a step, so two turns take 26.
    auto overlay = MakeOverlay("'Orbit', 'fx/stream.lua', 'true', 2, 0, 5, 10, 10, '', '', 3, '', '', 0");
    overlay->SetFxPoint(100, 100);
    overlay->ResetFx("Orbit", false, false);
    // One draw is enough: the updates in the loop do not wait for another.
    overlay->Draw();
    int steps = 0;
    // The angle grows by speed over radius, 5 / 10 = 0.5. Two turns, given by the 2 in the place
    // of the end's x, are about 12.57, so step 25 reaches 12.5 and step 26 completes them.
    while (!First(*overlay).arrived && steps < 100) {
        overlay->Update();
        ++steps;
        const TVec2 at = First(*overlay).position;
        // Checked after the last step as well, so arriving must not pull the effect off its
        // circle.
        EXPECT_NEAR(std::hypot(at.x - 100, at.y - 100), 10, 1e-3);
    }
    EXPECT_EQ(steps, 26);
}

TEST_F(ParticleOverlay, HoveringTheHudButtonsPlaysTheirFlashes)
{
    // Registered before the overlay is made, because the menu flash has to exist as soon as the
    // overlay is initialised.
    AddAnimation("mainbtn", 3);
    CreateGameMain();
    CGameMain& game = *CGameMain::GetInstance();
    game.SetHintAllowed(true);
    {
        // The inner block makes the HUD bar and then the overlay go before DestroyGameMain ends
        // the game.
        auto overlay = MakeOverlay("");
        auto playing = [&](CParticleWindow::EFlash flash) { return overlay->GetFlash(flash)->IsPlaying(0); };
        ASSERT_TRUE(overlay->GetFlash(CParticleWindow::kMenuFlash));
        CGameMain::THudButtons& buttons = game.GetHudButtons();
        // The menu, map and hint buttons in that order, one below the other.
        buttons = {TRect(10, 10, 20, 20), TRect(10, 30, 20, 40), TRect(10, 50, 20, 60)};
        // Without a HUD bar the buttons are not watched.
        overlay->OnMouseMove(TPoint(15, 15));
        EXPECT_FALSE(playing(CParticleWindow::kMenuFlash));

        CGameMenu bar;
        game.SetHudBar(&bar);
        // Right and bottom edges lie outside.
        for (const TPoint& point : {TPoint(20, 15), TPoint(15, 20), TPoint(9, 35), TPoint(15, 60)})
            EXPECT_FALSE(overlay->OnMouseMove(point));
        // The points were the menu button's right and bottom edges, one pixel left of the map
        // button, and the hint button's bottom edge.
        EXPECT_FALSE(playing(CParticleWindow::kMenuFlash));
        EXPECT_FALSE(playing(CParticleWindow::kMapFlash));
        EXPECT_FALSE(bar.IsReady());
        // The left and top edges belong to the button, so its corner counts as a hit.
        overlay->OnMouseMove(TPoint(10, 10));
        EXPECT_TRUE(playing(CParticleWindow::kMenuFlash));
        EXPECT_FALSE(playing(CParticleWindow::kMapFlash));
        // The last point inside the map button, one short of its right and bottom edges.
        overlay->OnMouseMove(TPoint(19, 39));
        EXPECT_TRUE(playing(CParticleWindow::kMapFlash));
        // Over the hint button a full charge starts the ready animation.
        overlay->OnMouseMove(TPoint(15, 50));
        EXPECT_TRUE(bar.IsReady());

        EXPECT_FALSE(playing(CParticleWindow::kPointFlash));
        // Places the point flash and plays it without a pointer move.
        overlay->DoAnim(TVec2(300, 200));
        EXPECT_TRUE(playing(CParticleWindow::kPointFlash));
        EXPECT_EQ(Text(overlay->GetFlash(CParticleWindow::kPointFlash)->GetPosition()), "300,200");
    }
    DestroyGameMain();
}

TEST_F(ParticleOverlay, TheItemInHandFollowsThePointer)
{
    CreateGameMain();
    CGameMain& game = *CGameMain::GetInstance();
    {
        // The overlay lives in this block so that it is destroyed before the game.
        auto overlay = MakeOverlay("");
        auto item = std::make_unique<CGameItem>();
        item->inventorySprite = TSprite::Create(0, AddPicture("images/inventorysiluet/key.png", 40, 20));
        CGameItem& key = *item;
        game.AppendInventoryItem(std::move(item));
        // The overlay keeps this position, and the draws below use it with no further move.
        overlay->OnMouseMove(TPoint(300, 200));
        // Nothing in hand: nothing drawn.
        overlay->Draw();
        EXPECT_EQ(key.slotX, 0.0f);

        game.SetSelectedInventoryIndex(0);
        const struct {
            bool heldOffset;
            bool notHeld;
            float x, y;
        } cases[] = {{false, false, 300, 200}, {true, false, 316, 232}, {false, true, 316, 232}};
        for (const auto& hand : cases) {
            // Either flag alone shifts the picture by 16 across and 32 down: 300 + 16 = 316 and
            // 200 + 32 = 232.
            key.heldOffset = hand.heldOffset;
            key.notHeld = hand.notHeld;
            overlay->Draw();
            EXPECT_EQ(key.slotX, hand.x) << hand.heldOffset << hand.notHeld;
            EXPECT_EQ(key.slotY, hand.y) << hand.heldOffset << hand.notHeld;
        }
        // The last case left the picture drawn at the shifted point, and the hit test follows it
        // there.
        EXPECT_TRUE(key.HitTestInventorySprite(316, 232, -1));
    }
    DestroyGameMain();
}

TEST_F(ParticleOverlay, TheNewestOverlayIsCurrentUntilItGoes)
{
    EXPECT_EQ(CParticleWindow::GetInstance(), nullptr);
    auto first = MakeOverlay("");
    EXPECT_EQ(CParticleWindow::GetInstance(), first.get());
    // The class and its interface each have an accessor, and the two must agree on the current
    // overlay.
    EXPECT_EQ(IParticleOverlay::GetInstance(), first.get());
    // The newer overlay takes over while the first still exists. The first has to be remembered,
    // as it becomes current again once the second is gone.
    auto second = MakeOverlay("");
    EXPECT_EQ(CParticleWindow::GetInstance(), second.get());
    second.reset();
    EXPECT_EQ(IParticleOverlay::GetInstance(), first.get());
    first.reset();
    EXPECT_EQ(IParticleOverlay::GetInstance(), nullptr);
}

}  // namespace
