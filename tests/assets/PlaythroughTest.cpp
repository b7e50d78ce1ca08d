// A player's way through the game, headless, on its real content: a new
// profile, the opening clicked through, the main menu, and the close; then
// a second run on the same player folder. Each stage leaves a picture in
// playthrough/<test>/ beside the test; no stage may log a script failure or
// content the game could not load. The same way again with faults the host
// fakes inject at seeded frames must end in the same state, each frame
// after a lost display drawn as without the loss.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/MainMenu.h"
#include "game/menus/SplashWindow.h"
#include "tests/assets/support/PlaythroughFixture.h"

namespace {

// What a playthrough leaves to compare with another.
struct TPlayRecord {
    int passes = 0;
    // The frames shown after the passes asked for (every other pixel of
    // every other row).
    std::map<int, TArgbImage> frames;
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
// display may lag behind the run without the loss once it is back.
constexpr int kFramesAfterALoss = 4;
constexpr int kLag = 4;

// The system's arrow, drawn where the game does not know the pointer to be
// yet, is black and white; a lost surface shows any colour.
TArgbImage HalfSize(const TArgbImage& frame)
{
    TArgbImage half(frame.width / 2, frame.height / 2);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            half.At(x, y) = frame.At(2 * x, 2 * y);
    return half;
}

bool ArrowColour(uint32_t pixel)
{
    pixel &= 0xFFFFFF;
    return pixel == 0 || pixel >= 0xF0F0F0;
}

// The pixels of the frame that differ from the one without the fault,
// other than the arrow's.
int StrayPixels(const TArgbImage& faulty, const TArgbImage& clean)
{
    if (faulty.pixels.size() != clean.pixels.size())
        return -1;
    int stray = 0;
    for (size_t i = 0; i < clean.pixels.size(); ++i)
        if (faulty.pixels[i] != clean.pixels[i] && !ArrowColour(faulty.pixels[i]) && !ArrowColour(clean.pixels[i]))
            ++stray;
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
        onPass = [this, &faults, &framesAfter, &record](int pass) {
            if (faults.displayLosses.count(pass))
                Control().LoseAllSurfaces();
            if (pass == faults.soundLoss && soundDevice)
                soundDevice->LoseBuffers();
            if (framesAfter.count(pass))
                record.frames[pass] = HalfSize(Control().Screenshot());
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

    TArgbImage Stage(const std::string& name)
    {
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
};

TEST_F(Playthrough, FromANewProfileToAResumeThatChangesNothing)
{
    Play();
}

TEST_F(Playthrough, SeededFaultsEndInTheSameStateAndNoFrameShowsALostSurface)
{
    // Twenty frames spread over the way (which takes more passes than
    // these), each loss over before the next, and the sound's loss.
    std::mt19937 random(20261211);
    TFaults faults;
    std::uniform_int_distribution<int> pass(60, 700);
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
    ASSERT_GT(clean.passes, 700 + kFramesAfterALoss);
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
            bool shown = Plain(frame);
            for (int earlier = at; earlier >= loss - kLag && !shown; --earlier)
                shown = StrayPixels(frame, clean.frames.at(earlier)) == 0;
            if (!shown) {
                ADD_FAILURE() << "the frame after pass " << at << ", " << at - loss
                              << " after a loss, is none of the run without it (kept as after_" << at << ".png)";
                WritePng(outputFolder + "/after_" + std::to_string(at) + ".png", frame);
            }
        }
}

}  // namespace
