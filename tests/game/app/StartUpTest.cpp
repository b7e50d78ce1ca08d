// The game's start-up: its six settings, the full-screen mode chosen from
// the display probe's answers, the window types each registered once,
// and a whole run of the game's main function on the fakes, from the start
// script to the save at the quit.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/VirtualFiles.h"
#include "core/runtime/GameState.h"
#include "core/settings/Config.h"
#include "core/windows/WindowManager.h"
#include "game/shell/DisplayModeChoice.h"
#include "game/app/GameSettings.h"
#include "game/app/GameData.h"
#include "game/app/GameEntry.h"
#include "game/app/GameRegistration.h"
#include "game/menus/CustomTextEdit.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/SavedGameFile.h"
#include "game/shell/ScreenTable.h"
#include "host/window/DisplayProbeFake.h"
#include "tests/core/support/StringSheet.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

// The table is checked twice: as ordered pairs, where a missing, extra or moved row fails, and
// then through GetConfig, which shows the values arriving under their keys but not their order.
TEST(StartUp, TheGamesSixSettingsInOrder)
{
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"gamename", "Tarnwick Trail"}, {"utf8mode", "1"},       {"encryptionkey", "pwkrnsdtHQZM"},
        {"automergemask", "1"},         {"publisher", "Kobrel"}, {"texturememorymax", "50000000000"}};
    std::vector<std::pair<std::string, std::string>> settings;
    for (const TGameSetting& setting : kGameSettings)
        settings.emplace_back(setting.key, setting.value);
    EXPECT_EQ(settings, expected);
    // Emptied first, so that the values read back can come only from SetGameSettings, and emptied
    // again at the end so that they do not reach a later test in the same process.
    ClearConfig();
    SetGameSettings();
    for (const auto& [key, value] : expected)
        EXPECT_EQ(GetConfig(key.c_str()), TString(value.c_str())) << key;
    ClearConfig();
}

TEST(StartUp, TheFullScreenModeComesFromTheDisplaysAnswers)
{
    using Sizes = std::set<std::pair<uint32_t, uint32_t>>;
    // One row: what the probe answers, up to "accepted", then the geometry expected and the sizes
    // that must be tried, in that order. An empty "tests" means that no mode may be tried at all.
    struct Case {
        const char* what;
        bool device, attached, desktopKnown;
        uint32_t desktopWidth, desktopHeight;
        Sizes accepted;
        int width, height;
        float aspect;
        std::vector<std::string> tests;
    };
    // 1920x1080 is wider than 4:3, so sizes are tried until one is taken; 1600x1200 is exactly 4:3
    // and keeps 1024x768 untested, though the probe would take 1280x800. In the third row 1280x960
    // is tried and accepted, yet the size expected is still 1024x768. Without a device, a place on
    // the desktop or a desktop mode, the aspect is 4:3.
    const Case cases[] = {
        {"wide, takes 1280x800", true, true, true, 1920, 1080, {{1280, 800}}, 1280, 800, 16.0f / 9.0f, {"1280x800"}},
        {"wide, takes 1280x768",
         true,
         true,
         true,
         1920,
         1080,
         {{1280, 768}},
         1280,
         768,
         16.0f / 9.0f,
         {"1280x800", "1280x768"}},
        {"wide, takes only 1280x960",
         true,
         true,
         true,
         1920,
         1080,
         {{1280, 960}},
         1024,
         768,
         16.0f / 9.0f,
         {"1280x800", "1280x768", "1280x960"}},
        {"exactly 4:3", true, true, true, 1600, 1200, {{1280, 800}}, 1024, 768, 4.0f / 3.0f, {}},
        {"an empty desktop", true, true, true, 0, 0, {{1280, 800}}, 1024, 768, NAN, {}},
        {"no device", false, true, true, 1920, 1080, {{1280, 800}}, 1024, 768, 4.0f / 3.0f, {}},
        {"not on the desktop", true, false, true, 1920, 1080, {{1280, 800}}, 1024, 768, 4.0f / 3.0f, {}},
        {"no desktop mode", true, true, false, 1920, 1080, {{1280, 800}}, 1024, 768, 4.0f / 3.0f, {}},
    };
    for (const Case& c : cases) {
        // A new probe for each row, since its list of calls is compared below and must not hold
        // those of the row before.
        TDisplayProbeFake probe;
        // With the device reset there is nothing to hold the attached flag, so the flag is set
        // only in the other branch.
        if (!c.device)
            probe.device.reset();
        else
            probe.device->attachedToDesktop = c.attached;
        if (c.desktopKnown)
            probe.desktop = IDisplayProbe::TMode{c.desktopWidth, c.desktopHeight};
        else
            probe.desktop.reset();
        probe.accepted = c.accepted;
        CGameMain::TDisplayGeometry display;
        ChooseDisplayMode(&probe, display);
        EXPECT_EQ(display.width, c.width) << c.what;
        EXPECT_EQ(display.height, c.height) << c.what;
        // NaN never equals itself, so a plain comparison would fail the empty desktop, whose 0 by
        // 0 has no ratio. Both sides must be NaN there; the other rows must match exactly.
        EXPECT_TRUE(std::isnan(c.aspect) ? std::isnan(display.aspect) : display.aspect == c.aspect) << c.what;
        std::vector<std::string> tests;
        // The probe lists its other calls too. Searching backwards from position 0 matches only at
        // the start of the line, and cutting the prefix turns "TestMode display0 1280x800" into
        // "1280x800".
        for (const std::string& call : probe.calls)
            if (call.rfind("TestMode display0 ", 0) == 0)
                tests.push_back(call.substr(std::strlen("TestMode display0 ")));
        EXPECT_EQ(tests, c.tests) << c.what;
    }
}

// The probe is a member and not a local of RunGame because the fixture is handed its address,
// which must stay good after RunGame returns.
class StartUpShell : public ShellFixture {
protected:
    void RunGame(bool quitWithoutSaving);
    std::vector<std::filesystem::path> SavedGames();
    TDisplayProbeFake probe;
};

// The types of the game, each registered once by the folder that builds
// it: the frame's own and each screen's of the screen table; one class
// serves two names.
TEST_F(StartUpShell, EveryWindowTypeRegisteredOnce)
{
    // A multiset keeps duplicates, so a type registered twice differs from this list, where a
    // plain set would hide it. A new window type must be added here unless a row of the screen
    // table names it.
    std::multiset<std::string> names = {
        "GameMenu",         "MiniGameMenu",      "GameWindow",      "OptionsWindow",      "NewgameWindow",
        "CreditWindow",     "InstructionWindow", "TextEdit",        "ChoosePlayerWindow", "particleWindow",
        "ItemListPage",     "ProfNotes",         "InventoryWindow", "GeneralTextBox",     "SplashWindow",
        "HelpBoxBoxWindow", "BoxGuard"};
    // A row may have no window type; its null pointer must not be made into a string.
    for (const TScreenRow& row : ScreenRows())
        if (row.windowType)
            names.insert(row.windowType);
    std::multiset<std::string> registered;
    std::map<std::string, TWindowCreator> creators;
    std::set<TWindowCreator> distinct;
    for (const TWindowType& type : GameWindowTypes()) {
        registered.insert(type.name);
        creators[type.name] = type.creator;
        distinct.insert(type.creator);
    }
    EXPECT_EQ(registered, names);
    // Reading a missing name from the map gives a null creator, and two of those would be equal;
    // the comparison of names above is what rules that out.
    EXPECT_EQ(creators["NewgameWindow"], creators["CreditWindow"]);
    // One shared creator makes one fewer than there are names: the 17 names written out above
    // would alone give 16. A second pair sharing a creator fails here.
    EXPECT_EQ(distinct.size(), names.size() - 1);

    StartShell();
    RegisterGameWindowTypes(Manager(), Game(), Profiles());
    TWindow* root = Manager().GetRootWindow();
    // Made from a script by its name, as the game's own scripts would, so the class check below
    // shows which class the name "TextEdit" leads to.
    Manager().DoLuaString(root, "TextEdit{ name = 'edit' }()");
    ASSERT_NE(root->FindChild("edit"), nullptr);
    EXPECT_TRUE(root->FindChild("edit")->IsKindOf(CCustomTextEdit::ClassId()));
}

// A whole run of the game's main function, the quit already waiting: the
// start script sees the window types and the game's functions before the
// new game's keys are set, and makes a player whose game the quit saves
// unless the script asked it not to.
void StartUpShell::RunGame(bool quitWithoutSaving)
{
    WriteAsset("strings.xml", StringSheet({{"windowtitle", "Tarnwick Trail"}}));
    // Globals carry what the script saw out to the checks after the run. Were the two window types
    // not yet known, gTypes would read "nilnil" instead of "functionfunction".
    WriteAsset("scripts/mainloop.lua", std::string("gTypes = type(MainMenu) .. type(SplashWindow); "
                                                   "gLetter = GetGameState('StartingLetter'); ") +
                                           (quitWithoutSaving ? "QuitF4()" : ""));
    // The same answers as the first row of the display mode test, hence the 1280x800 expected
    // below.
    probe.desktop = IDisplayProbe::TMode{1920, 1080};
    probe.accepted = {{1280, 800}};
    displayProbe = &probe;
    StartShell(false);
    // Ann played before: the game chooses her as it starts.
    CreateProfileManager();
    CProfileManager::GetInstance()->CreateNewUser("Ann");
    // Taken down again so that the run begins without a manager and has to find Ann in what was
    // stored.
    DestroyProfileManager();
    // Posted before the call, because GameMain returns only when the run is over and the test gets
    // no chance to post it later.
    windows.PostQuitMessage(0);
    EXPECT_EQ(GameMain(*platform), 0);

    EXPECT_EQ(windows.FindWindowByTitle("Tarnwick Trail"), main);
    EXPECT_TRUE(display->fullScreen);
    EXPECT_EQ(display->width, 1280);
    EXPECT_EQ(display->height, 800);
    EXPECT_EQ(Global("gTypes"), "functionfunction");
    // The empty letter here and the "0" on the next line together prove the order: the script ran
    // first, and the new game's keys were set after it.
    EXPECT_EQ(Global("gLetter"), "");
    EXPECT_EQ(TGameState::GetInstance()->GetState("StartingLetter"), TString("0"));
    EXPECT_EQ(CGameMain::GetInstance(), nullptr);
}

// Finds Ann's saves by the start of their file names. The folder is listed in no fixed order, so
// callers may rely on the count, or on the entry when there is just one.
std::vector<std::filesystem::path> StartUpShell::SavedGames()
{
    std::vector<std::filesystem::path> saves;
    for (const auto& entry : std::filesystem::directory_iterator(UserFile("")))
        if (entry.path().filename().string().rfind("Ann_", 0) == 0)
            saves.push_back(entry.path());
    return saves;
}

TEST_F(StartUpShell, TheQuitSavesThePlayersProgress)
{
    RunGame(false);
    const std::vector<std::filesystem::path> saves = SavedGames();
    // Stops the test here if there is no save, since the first entry is opened next.
    ASSERT_EQ(saves.size(), 1u);
    // Binary, so that no byte is changed as a line ending on the way to the decoder.
    std::ifstream file(saves[0], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    SavedGame saved;
    TString error;
    ASSERT_TRUE(DecodeSavedGame(bytes.data(), bytes.size(), saved, error)) << error.CStr();
    // Compares the number of keys only; their names and values are not looked at.
    EXPECT_EQ(saved.keys.size(), std::size(kProgressKeys));
}

// Differs from the test before only in the script's QuitF4 call, so an empty list here means that
// the call held the save back.
TEST_F(StartUpShell, AfterQuitF4TheQuitSavesNothing)
{
    RunGame(true);
    EXPECT_TRUE(SavedGames().empty());
}

// The whole message is built again and compared exactly, so a change of wording in the game must
// be made here too. "missed" is one file name, or both joined by "and".
std::string DataNotFoundText(const std::string& folder, const std::string& missed)
{
    return "The game looked for its data in the folder \"" + folder + "\" and did not find " + missed +
           " there, so it cannot start. Start it from its own folder (a \"-wd=\" switch changes the folder it "
           "looks in).";
}

// A start whose working folder holds none of the game's data (a "-wd="
// naming another folder) says in the system's error box where it looked and
// what it missed, and ends with status 1 before it makes anything: no game,
// no players, no save. Either file alone missing is said alone.
TEST_F(StartUpShell, WithoutItsDataTheGameSaysWhereItLookedAndEnds)
{
    // No asset has been written at this point, so both files are missed and named in one box.
    StartShell(false);
    const std::string assets = host.Root() + "/program/assets";
    EXPECT_EQ(GameMain(*platform), 1);
    ASSERT_EQ(windows.messageBoxes.size(), 1u);
    EXPECT_EQ(windows.messageBoxes[0].caption, "Error");
    EXPECT_EQ(windows.messageBoxes[0].text, DataNotFoundText(assets, "scripts/mainloop.lua and strings.xml"));
    EXPECT_EQ(CGameMain::GetInstance(), nullptr);
    EXPECT_EQ(CProfileManager::GetInstance(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(UserFile("prefs.dat")));

    const std::vector<std::string> files = {"scripts/mainloop.lua", "strings.xml"};
    // Empty files are enough: the check asks whether they are there, not what they hold.
    for (const std::string& file : files)
        WriteAsset(file, "");
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Scanning again brings back the name erased in the turn before, so exactly one file is
        // missing each time. The erasing touches the list of known files and not the disk, which
        // is why no file is written anew.
        ScanFolder("assets", "");
        EraseFileName(file.c_str());
        // Cleared so that the single box counted below belongs to this turn.
        windows.messageBoxes.clear();
        EXPECT_FALSE(FindsTheGamesData(*platform));
        ASSERT_EQ(windows.messageBoxes.size(), 1u);
        EXPECT_EQ(windows.messageBoxes[0].text, DataNotFoundText(assets, file));
    }
    // With both names back the same check passes, so the failures above came from the erased names
    // alone.
    ScanFolder("assets", "");
    EXPECT_TRUE(FindsTheGamesData(*platform));
}

}  // namespace
