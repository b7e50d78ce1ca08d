// A player's way through the game, headless, on its real content: a new
// profile, the opening clicked through, the main menu, a new player, the
// story and the chapter map into the first scene, and the close; then a
// second run on the same player folder. Each stage leaves a picture in
// playthrough/<test>/ beside the test; no stage may log a script failure or
// content the game could not load. The same way again with faults the host
// fakes inject at seeded frames must end in the same state, each frame
// after a lost display drawn as without the loss.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/Prefs.h"
#include "game/maps/GameMaps.h"
#include "game/menus/SplashWindow.h"
#include "game/overlay/InventoryWindow.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/TornLetterPlayer.h"
#include "tests/assets/support/GameStateSnapshot.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

// A saved game's bytes without its hint charge (any other file as it is):
// the meter fills as a scene runs, with the frames the run draws there.
std::vector<uint8_t> ChargeLeftOut(const std::vector<uint8_t>& bytes)
{
    SavedGame game;
    TString error;
    if (!DecodeSavedGame(bytes.data(), bytes.size(), game, error))
        return bytes;
    game.hintCharge.reset();
    return EncodeSavedGame(game);
}

// What a playthrough leaves to compare with another.
struct TPlayRecord {
    int passes = 0;
    // The pass at which the first scene showed, and the stages until then.
    int sceneArrival = 0;
    size_t stagesBeforeTheScene = 0;
    // The frames shown after the passes asked for (every other pixel of
    // every other row), and where the pointer was.
    std::map<int, TArgbImage> frames;
    std::map<int, TPoint> pointers;
    // Each stage's picture, in order.
    std::vector<TArgbImage> stages;
    // The player's files when the last run ended, by name (not the logs).
    std::map<std::string, std::vector<uint8_t>> files;
};

// Faults injected at idle passes (counted from the first run's start).
struct TFaults {
    std::set<int> displayLosses;
    int soundLoss = -1;
    // The write of the save before the quit stops halfway (a full disk).
    bool saveCutShort = false;
};

// The passes after each loss whose frames are compared, and how far the
// display may lag behind the run without the loss once it is back.
constexpr int kFramesAfterALoss = 8;
constexpr int kLag = 8;
// The last pass at which the display may be lost.
constexpr int kLastLoss = 640;
// The back hall on the museum's plan: the one way in before the story
// has led through the reception's double door.
const TPoint kBackHallOnTheMap(460, 200);
// Long enough for a picture to fade in and its subtitle to be read.
constexpr int kPassesToReadASubtitle = 60;

TArgbImage HalfSize(const TArgbImage& frame)
{
    TArgbImage half(frame.width / 2, frame.height / 2);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            half.At(x, y) = frame.At(2 * x, 2 * y);
    return half;
}

// The system's arrow, drawn where the game does not know the pointer to be
// yet, is black and white; a lost surface shows any colour.
bool ArrowColour(uint32_t pixel)
{
    pixel &= 0xFFFFFF;
    return pixel == 0 || pixel >= 0xF0F0F0;
}

// The pixels of the frame that differ from the one without the fault,
// other than the arrow's and those of the pointer's picture: for a few
// frames after a loss the pointer is drawn from the pixels its picture's
// surface held (a fault of the display, left to it), and only the game's
// picture is checked here.
int StrayPixels(const TArgbImage& faulty, const TArgbImage& clean, const std::vector<TPoint>& pointers)
{
    if (faulty.pixels.size() != clean.pixels.size())
        return -1;
    // Half-size frames: the pointer's picture lies within this of its point.
    constexpr int kPointerReach = 24;
    int stray = 0;
    for (int y = 0; y < clean.height; ++y)
        for (int x = 0; x < clean.width; ++x) {
            bool nearPointer = false;
            for (const TPoint& pointer : pointers)
                nearPointer = nearPointer || (std::abs(x - pointer.x / 2) < kPointerReach &&
                                              std::abs(y - pointer.y / 2) < kPointerReach);
            if (nearPointer)
                continue;
            const uint32_t a = faulty.At(x, y), b = clean.At(x, y);
            stray += a != b && !ArrowColour(a) && !ArrowColour(b);
        }
    return stray;
}

// One colour, the arrow aside: what a display being rebuilt shows.
bool Plain(const TArgbImage& frame)
{
    std::optional<uint32_t> colour;
    for (uint32_t pixel : frame.pixels) {
        if (ArrowColour(pixel))
            continue;
        if (colour && *colour != pixel)
            return false;
        colour = pixel;
    }
    return true;
}

class Playthrough : public WalkthroughDriver {
protected:
    // Keeps the frames shown after the passes in framesAfter.
    TPlayRecord Play(const TFaults& faults = {}, const std::set<int>& framesAfter = {})
    {
        TPlayRecord record;
        mRecord = &record;
        mFaults = &faults;
        // The game seeds its random numbers from the timer: each playthrough
        // starts at the same time.
        if (!mStartTime)
            mStartTime = host.Clock().GetTime();
        host.Clock().SetTime(*mStartTime);
        onPass = [this, &faults, &framesAfter, &record](int pass) {
            if (faults.displayLosses.count(pass))
                Control().LoseAllSurfaces();
            if (pass == faults.soundLoss && soundDevice)
                soundDevice->LoseBuffers();
            if (framesAfter.count(pass)) {
                record.frames[pass] = HalfSize(Control().Screenshot());
                record.pointers[pass] = TPoint(windows.cursorX, windows.cursorY);
            }
        };
        PlayBothRuns();
        onPass = nullptr;
        mRecord = nullptr;
        mFaults = nullptr;
        record.passes = Pass();
        for (const auto& entry : std::filesystem::directory_iterator(UserFolder()))
            if (entry.is_regular_file() && entry.path().filename().string().rfind("logfile", 0) != 0)
                record.files[entry.path().filename().string()] =
                    ChargeLeftOut(UserFileBytes(entry.path().filename().string()));
        return record;
    }

private:
    void PlayBothRuns()
    {
        StartRun();
        ClickThroughTheOpening();
        SeeTheMainMenu("main_menu");
        MakeTheNewPlayer("Tess");
        ReadTheStory();
        ReadTheLetterOnTheChapterMap();
        TravelToTheProfessorsHouse();
        PieceTogetherTheLetter();
        // The driver saves and resumes the game as it settles on the study.
        CloseDialog();
        PlayTheStudy();
        // The hall has no help box of its own: its words stand in the side
        // panel, and the resume after the quit opens no box over it.
        TravelToTheBackHall();
        const GameStateSnapshot beforeTheQuit = GameStateSnapshot::Take();
        const std::string saveFile = SaveFileName();
        SaveTheGame(saveFile);
        ASSERT_TRUE(CloseRun());
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
        const std::vector<uint8_t> lastSave = UserFileBytes(saveFile);
        ASSERT_FALSE(lastSave.empty());
        KeepThePlayerFolder();

        // Again, on the same player folder.
        StartRun();
        ClickThroughTheOpening();
        SeeTheMainMenu("main_menu_again");
        KeepFramesForTheWindowTest("main_menu", 1000, 20);
        ResumeTheGame(beforeTheQuit);
        RunScript("SavePlayerData()");
        EXPECT_TRUE(ChargeLeftOut(UserFileBytes(saveFile)) == ChargeLeftOut(lastSave))
            << "the first save after the resume differs from the last one";
        EXPECT_FALSE(WaitForDialog(2000)) << "a dialog of the back hall came again after the resume";
        Stage("back_hall_again");
        ASSERT_TRUE(CloseRun());
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
    }

    // "SavePlayerData"; when its write is cut short, the save before it
    // stays whole and the log tells of it (the close saves again).
    void SaveTheGame(const std::string& saveFile)
    {
        const std::vector<uint8_t> before = UserFileBytes(saveFile);
        ASSERT_FALSE(before.empty());
        if (mFaults->saveCutShort)
            host.Files().ShortWrite();
        RunScript("SavePlayerData()");
        if (!mFaults->saveCutShort)
            return;
        EXPECT_TRUE(UserFileBytes(saveFile) == before) << "the save cut short changed the one before it";
        EXPECT_TRUE(UserFileBytes(saveFile + ".tmp").empty());
        const std::string line = "Could not write \"" + UserFolder() + "/" + saveFile + "\" (" + std::strerror(ENOSPC) +
                                 "); the old file is kept";
        EXPECT_NE(GameLog().find(line), std::string::npos) << line << "\n" << GameLog();
    }

    std::string SaveFileName()
    {
        CProfileManager* profiles = CProfileManager::GetInstance();
        return profiles->GetPrefs().GetUserString("SaveFileName", TString(), profiles->GetCurrentUser()).CStr();
    }

    // Half the study's items found, a hint at full charge, the rest found;
    // then the two items the study gives are on the bar, and one is taken in
    // hand and put down again.
    void PlayTheStudy()
    {
        CGameMain& game = *CGameMain::GetInstance();
        ASSERT_NE(Scenario(), nullptr);
        const int32_t findable = TSceneSolver(*Scenario()).FindableCount();
        PlayHunt(findable / 2);
        Stage("study_half_found");
        ASSERT_TRUE(Until(
            "the hint meter full", [&] { return game.GetHintCharge() >= 100.0f; }, 100000));
        Stage("study_hint_ready");
        ASSERT_TRUE(ClickWindow("Hint"));
        // Taken, the hint empties the meter, which starts filling again.
        EXPECT_LT(game.GetHintCharge(), 1.0f);
        Passes(30);
        Stage("study_hint");
        PlayHunt();
        ASSERT_NE(Scenario(), nullptr);
        EXPECT_TRUE(TSceneSolver(*Scenario()).AllFound());
        // Once the last item has landed, the study says its list is done,
        // and that the strongbox is still shut; the last pick's pause may
        // have closed it already.
        const std::string huntDone = StringText("sc10001_safe_not_opened");
        ASSERT_FALSE(ClosedDialogs().empty());
        if (ClosedDialogs().back() != huntDone && WaitForDialog())
            CloseDialog();
        EXPECT_EQ(ClosedDialogs().back(), huntDone);

        int carried = 0;
        for (const std::unique_ptr<CGameItem>& item : Scenario()->mItems)
            if (item->effect == TString("moveInventory")) {
                EXPECT_NE(game.FindInventoryItem(item->name), nullptr) << item->name.CStr();
                ++carried;
            }
        EXPECT_EQ(carried, 2);
        // With the letter's note.
        ++carried;
        ASSERT_EQ(game.GetInventoryCount(), size_t(carried));
        TWindow* bar = ShownWindow("InventoryWindow");
        ASSERT_NE(bar, nullptr);
        const TPoint origin(bar->GetScreenRect().left, bar->GetScreenRect().top);
        // The first of the study's keys: the letter's note lies before them.
        const TPoint key = TSceneSolver::BarSlotPoint(origin, 1);
        Click(key.x, key.y);
        ASSERT_EQ(game.GetSelectedInventoryIndex(), 1);
        MoveMouse(600, 400);
        Stage("study_item_in_hand");
        const TPoint empty = TSceneSolver::BarSlotPoint(origin, CInventoryWindow::kShownItems - 1);
        Click(empty.x, empty.y);
        EXPECT_EQ(game.GetSelectedInventoryIndex(), -1);
        EXPECT_EQ(game.GetInventoryCount(), size_t(carried));
        Stage("study_done");
    }

    // The travel map from the HUD: the back hall's picture and description
    // under the pointer, and a click into it.
    void TravelToTheBackHall()
    {
        ASSERT_TRUE(ClickWindow("OpenMap"));
        ASSERT_TRUE(Until("the travel map", [this] { return TopModalName() == "Mapholder"; }));
        MoveMouse(kBackHallOnTheMap.x, kBackHallOnTheMap.y);
        ASSERT_TRUE(Until("the room's description", [this] { return !ShownText("MapDescription").empty(); }));
        Passes(30);
        Stage("travel_map_back_hall");
        Click(kBackHallOnTheMap.x, kBackHallOnTheMap.y);
        ASSERT_TRUE(Until("the back hall", [this] {
            return CGameMain::GetInstance()->GetActualScreen() == 10002 && TopModalName() != "Mapholder" &&
                   ShownWindowOfKind(CSceneWindow::ClassId()) != nullptr;
        }));
        Passes(60);
        Stage("back_hall");
    }

    // "Resume" brings back the screen and the game as they were saved; the
    // window test gets its place and the frames of the scene it brings.
    void ResumeTheGame(const GameStateSnapshot& saved)
    {
        ASSERT_TRUE(Until("the Resume button", [this] { return ShownWindow("Resume") != nullptr; }));
        const TRect resume = ShownWindow("Resume")->GetScreenRect();
        const TPoint point((resume.left + resume.right) / 2, (resume.top + resume.bottom) / 2);
        std::ofstream(outputFolder + "/xvfb/resume.txt") << point.x << " " << point.y << "\n";
        Click(point.x, point.y);
        ASSERT_TRUE(Until("the resumed scene", [this] {
            return CGameMain::GetInstance()->GetActualScreen() == 10002 &&
                   ShownWindowOfKind(CSceneWindow::ClassId()) != nullptr;
        }));
        const GameStateSnapshot resumed = GameStateSnapshot::Take();
        EXPECT_TRUE(resumed == saved) << saved.Diff(resumed);
        EXPECT_GT(resumed.Size(), 166u);
        KeepFramesForTheWindowTest("resumed", point.x, point.y);
        Stage("resumed");
    }

    // The picture once the display has caught up with the game.
    TArgbImage Stage(const std::string& name)
    {
        Passes(kLag);
        TArgbImage picture = Screenshot(name);
        mRecord->stages.push_back(picture);
        return picture;
    }

    // The opening's pictures, each ended by a click, until the main menu.
    void ClickThroughTheOpening()
    {
        ASSERT_TRUE(Until("the opening", [this] { return ShownWindowOfKind(CSplashWindow::ClassId()) != nullptr; }));
        Passes(60);
        Stage("opening");
        ASSERT_TRUE(ClickOnToTheMainMenu());
    }

    void SeeTheMainMenu(const std::string& stage)
    {
        // The menu fades in stage by stage.
        Passes(240);
        Stage(stage);
    }

    // The new-player page: the name typed into the empty field, whose OK
    // button shows once there is a letter.
    void MakeTheNewPlayer(const std::string& name)
    {
        ASSERT_TRUE(ClickWindow("NewPlayer"));
        ASSERT_TRUE(ClickWindow("nameedit"));
        EXPECT_EQ(ShownWindow("NewPlayerOK"), nullptr);
        Type(name);
        Passes(2);
        EXPECT_EQ(ShownText("nameedit"), name);
        Stage("new_player");
        ASSERT_TRUE(ClickWindow("NewPlayerOK"));
        ASSERT_TRUE(Until("the new player's page to close", [this] { return ShownWindow("newGame") == nullptr; }));
        EXPECT_NE(ShownText("welcome").find(name), std::string::npos) << ShownText("welcome");
        Stage("new_player_welcomed");
    }

    // "Play": the professor's letter and the story pictures, each ended by
    // a click once its subtitles are up, until the chapter map.
    void ReadTheStory()
    {
        ASSERT_TRUE(ClickWindow("PlayGame"));
        std::vector<std::string> pictures;
        ASSERT_TRUE(Until(
            "the chapter map",
            [&] {
                const auto* splash = static_cast<CSplashWindow*>(ShownWindowOfKind(CSplashWindow::ClassId()));
                if (!splash)
                    return ShownWindowOfKind(CGameMaps::ClassId()) != nullptr;
                const std::string picture = splash->GetItem().CStr();
                if (pictures.empty() || pictures.back() != picture) {
                    pictures.push_back(picture);
                    Passes(kPassesToReadASubtitle);
                    Stage("story_" + std::filesystem::path(picture).filename().string());
                }
                Click(900, 400);
                return false;
            },
            60000));
        EXPECT_EQ(pictures,
                  (std::vector<std::string>{"images/story/letter", "images/story/museum", "images/story/departure"}));
    }

    // The chapter map opens with the letter's last words in its text box,
    // read page by page.
    void ReadTheLetterOnTheChapterMap()
    {
        ASSERT_TRUE(Until("the letter's text box", [this] { return TopModalName() == "GeneralTextBoxDlg"; }));
        Passes(kPassesToReadASubtitle);
        Stage("chapter_map_letter");
        ASSERT_TRUE(Until("the text box read", [this] {
            if (TopModalName() != "GeneralTextBoxDlg")
                return true;
            ClickWindow("next_close");
            return false;
        }));
        EXPECT_EQ(GameState("StartingLetterClose"), "1");
    }

    // The house lights up under the pointer; a click goes there.
    void TravelToTheProfessorsHouse()
    {
        PointAt("Profhause");
        ASSERT_TRUE(Until("the house lit", [this] { return ShownWindow("Profhause") != nullptr; }));
        Passes(10);
        Stage("chapter_map_house");
        ASSERT_TRUE(ClickWindow("Profhause"));
        ASSERT_TRUE(Until("the professor's house", [this] {
            return CGameMain::GetInstance()->GetActualScreen() == 10001 &&
                   ShownWindowOfKind(CSceneWindow::ClassId()) != nullptr;
        }));
        if (!mRecord->sceneArrival) {
            mRecord->sceneArrival = Pass();
            mRecord->stagesBeforeTheScene = mRecord->stages.size();
        }
        ASSERT_TRUE(Until("the study's first words", [this] { return TopModalName() == "GeneralTextBoxDlg"; }));
        Passes(kPassesToReadASubtitle);
        Stage("professors_house");
    }

    // The study's first words lead to the torn letter on the desk, laid
    // together scrap by scrap; back in the study the letter shows, flies
    // into the inventory, and the help box of the first visit opens.
    void PieceTogetherTheLetter()
    {
        CloseDialog();
        ASSERT_TRUE(Until("the torn letter", [this] {
            return CGameMain::GetInstance()->GetActualScreen() == 20002 &&
                   ShownWindowOfKind(CSceneWindow::ClassId()) != nullptr;
        }));
        Stage("torn_letter");
        TTornLetterPlayer letter;
        ASSERT_TRUE(letter.Solve(*this));
        ASSERT_TRUE(WaitForDialog());
        Stage("torn_letter_whole");
        CloseDialog();
        ASSERT_TRUE(Until("the letter over the study", [this] {
            return CGameMain::GetInstance()->GetActualScreen() == 10001 &&
                   ShownWindowOfKind(CSceneWindow::ClassId()) != nullptr;
        }));
        ASSERT_TRUE(Until("the help box of the first visit", [this] { return TopModalName() == "HelpBoxDlg"; }));
        const CGameItem* note = CGameMain::GetInstance()->FindInventoryItem("profsafecetli");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->inventorySprite) << "the note has no picture in the bar";
        Passes(kPassesToReadASubtitle);
        Stage("professors_house_help");
    }

    // What the test of the real program under a virtual X server starts
    // from: a copy of the player folder as the first run left it.
    void KeepThePlayerFolder()
    {
        const std::string copy = outputFolder + "/xvfb/player";
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy);
        std::filesystem::copy(UserFolder(), copy, std::filesystem::copy_options::recursive);
    }

    // Two frames of the screen a few seconds apart, the pointer where that
    // test leaves it: what does not change between them is what a window
    // showing the same screen must show.
    void KeepFramesForTheWindowTest(const std::string& name, int pointerX, int pointerY)
    {
        MoveMouse(pointerX, pointerY);
        Passes(30);
        ASSERT_TRUE(WritePng(outputFolder + "/xvfb/" + name + "_a.png", Control().Screenshot()));
        Passes(150);
        ASSERT_TRUE(WritePng(outputFolder + "/xvfb/" + name + "_b.png", Control().Screenshot()));
    }

    TPlayRecord* mRecord = nullptr;
    const TFaults* mFaults = nullptr;
    std::optional<uint32_t> mStartTime;
};

TEST_F(Playthrough, FromANewProfileToAResumeThatChangesNothing) { Play(); }

TEST_F(Playthrough, SeededFaultsEndInTheSameStateAndNoFrameShowsALostSurface)
{
    // Twenty frames spread over the way from the opening to the first
    // scene, each loss over before the next, and the sound's loss. (In a
    // scene the effects draw from the game's random numbers at each frame
    // drawn, so a frame lost there changes later frames, never the state:
    // they could not be compared with the run without it.)
    std::mt19937 random(20261211);
    TFaults faults;
    std::uniform_int_distribution<int> pass(60, kLastLoss);
    while (faults.displayLosses.size() < 20) {
        const int at = pass(random);
        const auto next = faults.displayLosses.lower_bound(at - 10);
        if (next == faults.displayLosses.end() || *next > at + 10)
            faults.displayLosses.insert(at);
    }
    faults.soundLoss = pass(random);
    faults.saveCutShort = true;
    // A new game's mark is made of a fresh identifier, as the particles'
    // seeds are: each run draws the same ones.
    host.Identity().SetGuid(TGuidBytes{0x6d, 0x61, 0x72, 0x6b, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    std::set<int> framesAfter;
    for (int loss : faults.displayLosses)
        for (int after = -kLag; after <= kFramesAfterALoss; ++after)
            framesAfter.insert(loss + after);

    const TPlayRecord clean = Play({}, framesAfter);
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(clean.sceneArrival, kLastLoss + kFramesAfterALoss);
    std::filesystem::remove_all(UserFolder());
    std::filesystem::create_directories(UserFolder());
    RestartPassCount();
    const TPlayRecord faulty = Play(faults, framesAfter);

    EXPECT_EQ(faulty.passes, clean.passes);
    EXPECT_EQ(faulty.files, clean.files);
    ASSERT_EQ(faulty.stages.size(), clean.stages.size());
    // The pictures of the way to the first scene; in the scenes the effects
    // of the two runs differ (left open: not the faults' doing alone).
    ASSERT_EQ(faulty.stagesBeforeTheScene, clean.stagesBeforeTheScene);
    for (size_t i = 0; i < clean.stagesBeforeTheScene; ++i)
        EXPECT_EQ(faulty.stages[i].pixels, clean.stages[i].pixels) << "stage " << i;
    // Each frame shown after a loss is a frame of the run without it (the
    // display may lag behind while it comes back, and the pointer's place
    // may differ), or a plain one while the display is rebuilt: none shows
    // what was left in a lost surface.
    for (int loss : faults.displayLosses)
        for (int at = loss + 1; at <= loss + kFramesAfterALoss; ++at) {
            const TArgbImage& frame = faulty.frames.at(at);
            // Wherever the pointer was since the frame compared with.
            std::vector<TPoint> pointers;
            bool shown = Plain(frame);
            for (int earlier = at; earlier >= loss - kLag && !shown; --earlier) {
                pointers.push_back(faulty.pointers.at(earlier));
                shown = StrayPixels(frame, clean.frames.at(earlier), pointers) == 0;
            }
            if (!shown) {
                ADD_FAILURE() << "the frame after pass " << at << ", " << at - loss
                              << " after a loss, is none of the run without it (kept as after_" << at << ".png)";
                WritePng(outputFolder + "/after_" + std::to_string(at) + ".png", frame);
            }
        }
}

}  // namespace
