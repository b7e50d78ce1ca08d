/*
 * Builds the small game the scene tests run in, and gives them short ways to feed it and to read
 * it back. The base fixture starts the windows, then the game starts at 256 by 192, and tests add
 * sounds, items and an overlay before opening a scene. What a scene did is read from the recorded
 * texts, the playing sounds, the inventory and the log. Several readers clear what they report, so
 * a second call tells only of what came after.
 */
#include "tests/game/scenes/support/SceneKit.h"

#include <sstream>

#include "core/base/Log.h"
#include "core/runtime/GameState.h"
#include "core/sound/Sound.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/AskedBox.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProgressKeys.h"
#include "tests/core/support/OggWriter.h"
#include "tests/support/FileContents.h"

void SceneKit::SetUp()
{
    GameWindowFixture::SetUp();
    StartGame(256, 192, Labels());
    // An empty function takes the dialog calls, so a scene text that reaches Lua runs without
    // opening a box.
    Run("function DisplayDialog(t) end");
}

void SceneKit::TearDown()
{
    // The overlay goes while the fixture it was made under still stands.
    mOverlay.reset();
    GameWindowFixture::TearDown();
}

void SceneKit::Leave()
{
    // Windows close before the scenarios are reset, so no open scene is left working on a scenario
    // that has gone.
    CloseAll();
    Game().ResetScenarios();
    CProfileManager::GetInstance()->ClearScenarioRecords();
    SetState(ProgressKey::Skip_charges, "");
}

TPressCounter* SceneKit::AddPressCounter()
{
    auto* counter = new TPressCounter;
    Manager().GetRootWindow()->AddChild(counter, false);
    counter->SetSize(256, 192);
    return counter;
}

std::string SceneKit::TakeBodies()
{
    std::string bodies;
    for (const std::string& text : texts.texts)
        bodies += BodyOf(text);
    texts.texts.clear();
    return bodies.empty() ? "-" : bodies;
}

void SceneKit::SetOverlay(bool present)
{
    // Asking for an overlay that is already there keeps it with its running effects; a fresh one
    // comes only after it was taken away.
    if (present && !mOverlay)
        mOverlay = std::make_unique<TRecordingOverlay>();
    else if (!present)
        mOverlay.reset();
}

void SceneKit::AddSound(const std::string& name, double seconds)
{
    TTone tone;
    tone.seconds = seconds;
    AddFile(name, EncodeTone(tone));
}

void SceneKit::AddSounds(std::span<const char* const> sounds, double seconds)
{
    for (const char* sound : sounds)
        AddSound(std::string("audio/") + sound + ".ogg", seconds);
}

std::string SceneKit::SoundList(std::span<const char* const> sounds)
{
    std::string list = "scenario_BgEffect_List = { ";
    for (const char* sound : sounds)
        list += std::string("'") + sound + "', 'audio/" + sound + ".ogg', ";
    return list + "}";
}

void SceneKit::SetFlight(bool running)
{
    // Without an overlay the call does nothing, so SetOverlay(true) has to come first.
    if (!mOverlay)
        return;
    if (running)
        mOverlay->running.insert("RunningParticle");
    else
        mOverlay->running.erase("RunningParticle");
}

std::string SceneKit::Key(const char* key) { return TGameState::GetInstance()->GetState(key).CStr(); }

void SceneKit::Carry(const std::string& names)
{
    std::istringstream words(names);
    for (std::string name; words >> name;)
        Game().AddInventoryItem(name.c_str(), name.c_str(), "", name.c_str(), nullptr);
}

void SceneKit::Hold(const char* name)
{
    // The walk ends at the first null item. An unknown name leaves the selection as it was, and of
    // two items with one name the later is held.
    for (size_t i = 0; const CGameItem* item = Game().GetInventoryItem(i); ++i)
        if (item->name == name)
            Game().SetSelectedInventoryIndex(int32_t(i));
}

std::string SceneKit::Inventory()
{
    std::string names;
    for (size_t i = 0; const CGameItem* item = Game().GetInventoryItem(i); ++i)
        names += (names.empty() ? "" : " ") + std::string(item->name.CStr());
    return names;
}

std::string SceneKit::BodyOf(const std::string& text)
{
    const std::string key = "body='";
    const size_t start = text.find(key);
    // A text such as Say('W'); gives W, the fourth character from its end; one shorter than four
    // characters comes back whole.
    if (start == std::string::npos)
        return text.size() < 4 ? text : text.substr(text.size() - 4, 1);
    const size_t first = start + key.size();
    return text.substr(first, text.find('\'', first) - first);
}

std::string SceneKit::TextBoxVariable(const std::string& name, const std::string& body)
{
    // The value sits in double quotes so that the single quotes around the path and body stay part
    // of it; the body itself can hold neither kind.
    return "'" + name + "', 'str', \"'scripts/general_text_box.lua',body='" + body + "'\", ";
}

std::string SceneKit::TextBoxDialog(const std::string& body)
{
    return "DisplayDialog{'scripts/general_text_box.lua',body='" + body + "'};";
}

std::string SceneKit::AnswerDialog(const std::string& body)
{
    return "DisplayDialog{'scripts/general_text_box.lua',body='" + body + "'" + kAskedBoxField + "};";
}

void SceneKit::ClickAt(const TPoint& point)
{
    Move(point.x, point.y);
    Click(point.x, point.y);
}

void SceneKit::Ticks(TWindow* window, int count)
{
    for (int tick = 0; tick < count; ++tick)
        window->OnTimer();
}

std::string SceneKit::Played(CSceneWindow* window)
{
    CGameScenario* scenario = window->GetScenario();
    std::string names;
    // An entry without a loaded sound is skipped; the others count as playing while they have at
    // least one instance.
    for (const auto& sound : scenario->mSounds)
        if (sound->sound && sound->sound->GetInstanceCount() > 0)
            names += (names.empty() ? "" : " ") + std::string(sound->name.CStr());
    scenario->StopAllSounds();
    return names;
}

bool SceneKit::Visible(TWindow* window, const char* child)
{
    TWindow* found = window->FindChild(child);
    // Only the child's own flag is looked at, so a shown child of a hidden window still counts.
    return found && (found->GetFlags() & kWindowVisible);
}

size_t SceneKit::LogCount(const std::string& text)
{
    const std::string lines = FileContents(GetLogPath());
    size_t count = 0;
    // The search resumes one character after each match, so a line holding the text twice adds
    // two.
    for (size_t at = lines.find(text); at != std::string::npos; at = lines.find(text, at + 1))
        ++count;
    return count;
}

bool SceneKit::ScenarioGoesWithTheWindow(int32_t id, bool preload, const std::function<bool()>& open)
{
    if (preload)
        Game().BeginBusy();
    const bool opened = open();
    // The busy state spans only the opening, so the windows close after the preload has ended.
    if (preload)
        Game().EndBusy();
    EXPECT_TRUE(opened);
    CloseAll();
    // The lookup comes before the reset below, which would let the scenario go in any case and
    // hide the answer.
    const bool gone = Game().FindLoadedScenario(id) == nullptr;
    Game().ResetScenarios();
    return gone;
}

void SceneKit::ExpectScenarioGoesOnceFinished(int32_t id, const std::function<void(const char* finished)>& finish,
                                              const std::function<bool()>& open)
{
    const struct {
        const char* finished;
        bool preload;
        bool deleted;
    } cases[] = {{"0", false, false}, {"1", false, true}, {"1", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.finished) + (c.preload ? " preload" : ""));
        // The key is set anew before each window opens. The last two cases both use "1" and differ
        // only in the preload, which alone must keep the scenario loaded.
        finish(c.finished);
        EXPECT_EQ(ScenarioGoesWithTheWindow(id, c.preload, open), c.deleted);
    }
}
