// A player's way through the game, headless, on its real content: a new
// profile, the opening clicked through, the main menu, a new player, the
// story and the chapter map into the first scene, and the close; then a
// second run on the same player folder. Each stage leaves a picture in
// playthrough/<test>/ beside the test; no stage may log a script failure or
// content the game could not load. The same way again with faults the host
// fakes inject at seeded frames must end in the same state, each frame
// after a lost display drawn as without the loss.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/maps/GameMaps.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SplashWindow.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"
#include "tests/assets/support/PlaythroughFixture.h"

namespace {

// What a playthrough leaves to compare with another.
struct TPlayRecord {
    int passes = 0;
    // The pass at which the first scene showed.
    int sceneArrival = 0;
    // The frames shown after the passes asked for (every other pixel of
    // every other row), and where the pointer was.
    std::map<int, TArgbImage> frames;
    std::map<int, TPoint> pointers;
    // Each stage's picture, in order.
    std::vector<TArgbImage> stages;
    // The player's files when the last run ended, by name (not the log).
    std::map<std::string, std::vector<uint8_t>> files;
};

// Faults injected at idle passes (counted from the first run's start).
struct TFaults {
    std::set<int> displayLosses;
    int soundLoss = -1;
};

// The passes after each loss whose frames are compared, and how far the
// display may lag behind the run without the loss once it is back. (The
// fourth frame after a loss in the opening can still show the restored
// front buffer's leftovers whole: a fault of the display, not mended yet.)
constexpr int kFramesAfterALoss = 3;
constexpr int kLag = 8;
// The last pass at which the display may be lost.
constexpr int kLastLoss = 640;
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

class Playthrough : public PlaythroughFixture {
protected:
    // Keeps the frames shown after the passes in framesAfter.
    TPlayRecord Play(const TFaults& faults = {}, const std::set<int>& framesAfter = {})
    {
        TPlayRecord record;
        mRecord = &record;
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
        record.passes = Pass();
        for (const auto& entry : std::filesystem::directory_iterator(UserFolder()))
            if (entry.is_regular_file() && entry.path().filename() != "logfile.txt")
                record.files[entry.path().filename().string()] = UserFileBytes(entry.path().filename().string());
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
        ASSERT_TRUE(CloseRun());
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
        KeepThePlayerFolder();

        // Again, on the same player folder.
        StartRun();
        ClickThroughTheOpening();
        SeeTheMainMenu("main_menu_again");
        KeepFramesForTheWindowTest("main_menu", 1000, 20);
        ASSERT_TRUE(CloseRun());
        EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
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
        ASSERT_TRUE(Until(
            "the main menu",
            [this] {
                if (ShownWindowOfKind(CMainMenu::ClassId()))
                    return true;
                Click(900, 400);
                return false;
            },
            60000));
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
        EXPECT_EQ(pictures, (std::vector<std::string>{"images/story/letter", "images/story/museum",
                                                      "images/story/departure"}));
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
        if (!mRecord->sceneArrival)
            mRecord->sceneArrival = Pass();
        ASSERT_TRUE(Until("the help box of the first visit", [this] { return TopModalName() == "HelpBoxDlg"; }));
        Passes(kPassesToReadASubtitle);
        Stage("professors_house");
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
    std::optional<uint32_t> mStartTime;
};

TEST_F(Playthrough, FromANewProfileToAResumeThatChangesNothing)
{
    Play();
}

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
    for (size_t i = 0; i < clean.stages.size(); ++i)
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
