// What a screen shows after a Resume is what its keys hold: each screen of
// the screen table that a game resumes at is brought by play to a picture
// its keys must keep (things found and gone, a puzzle skipped to its end, a
// door opened, a case filled), drawn at rest, the game closed as its close
// box closes it and resumed, and drawn at rest again. The screen's own
// windows are compared (the boxes over them come back by their own test,
// BoxesAtTheCloseTest), but for what moves by itself: a pixel that changes
// between frames a little apart, before the close or after the resume, is
// left out. Every screen of the table has a case but the puzzles whose
// boards PuzzleBoardsHoweverLeftTest draws.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/app/ScreenCatalogue.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/ResumedPictures.h"
#include "tests/assets/support/StoryStages.h"

namespace {

class Pictures : public ResumedPictures {
public:
    using WalkthroughDriver::EnterPlace;
    using WalkthroughDriver::PlayHunt;
    using WalkthroughDriver::UseItemOn;

    // Up to that many more things of the screen's list found.
    void FindMore(int32_t count)
    {
        CGameScenario* scene = Scenario();
        ASSERT_NE(scene, nullptr);
        const TSceneSolver solver(*scene);
        PlayHunt(std::min(solver.FoundCount() + count, solver.FindableCount()));
    }

    // The puzzle's skip, as the mini-game bar and the developer key run it.
    void Skip()
    {
        CGameScenario* scene = Scenario();
        ASSERT_TRUE(scene && scene->mSkipCallback) << "no skip on screen " << Screen();
        scene->mSkipCallback(scene->mSkipContext);
    }

protected:
    void SetUp() override
    {
        ResumedPictures::SetUp();
        ResumeAtScreenChanges(false);
    }
};

// A screen, the game play comes to it from, and what is done there.
struct TPictureCase {
    std::string name;
    int32_t screen;
    TPreparedGame game;
    std::function<void(Pictures&)> act;
};

void PrintTo(const TPictureCase& row, std::ostream* out) { *out << row.name; }

void FindOne(Pictures& p) { p.FindMore(1); }
void FindTwo(Pictures& p) { p.FindMore(2); }
void Skip(Pictures& p) { p.Skip(); }
void Nothing(Pictures&) {}

// The screens whose picture the default (a resume at the start of the
// story, then two things found, or the skip of a puzzle) does not change
// while the player stays, or which the default cannot enter; each with the
// game play brings it to and what changes its picture there.
std::map<int32_t, std::pair<TPreparedGame, std::function<void(Pictures&)>>> SpecialCases()
{
    return {
        {ScreenId(EScreen::ProfHause), {kTheLetterPieced, FindTwo}},
        // Its door opens by itself without the keys, and leads on as it
        // opens: nothing of the hall changes while the player stays.
        {ScreenId(EScreen::MuseumBack), {At(kTheHouseDone, ScreenId(EScreen::MuseumBack)), Nothing}},
        // Its first words lead to the plan.
        {ScreenId(EScreen::MuseumBackReception),
         {At(kTheHouseDone, ScreenId(EScreen::MuseumBackReception), {{"MuseumBackReceptionOpened", "1"}}), FindTwo}},
        // The lit room, the statue's arm set back on its box.
        {ScreenId(EScreen::DarkRoom),
         {At(kTheArmFreed, ScreenId(EScreen::DarkRoom),
             {{"DRShutterOpenWait", "1"}, {"DROpeningDlg", "1"}, {"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}}),
          [](Pictures& p) { p.UseItemOn("ferrand_arm", "ferrand_arm"); }}},
        // The map and the blade found together lead to the easel.
        {ScreenId(EScreen::ElBibliotheque),
         {TPreparedGame{"Painter", ScreenId(EScreen::ElBibliotheque), kStoryBegun}, FindOne}},
    };
}

// The puzzles whose end leads away at once, or which come only with what
// another screen's search lays in the mini-game bar: a close finds their
// boards half done, whose pictures PuzzleBoardsHoweverLeftTest compares.
const std::set<int32_t> kDrawnByTheirBoards = {
    ScreenId(EScreen::MuseumScale), ScreenId(EScreen::EarthTempleOltarMini), ScreenId(EScreen::WaterTempleOltarMini),
    ScreenId(EScreen::FireTempleOltarMini), ScreenId(EScreen::AirTempleOltarMini)};

// Every screen a game resumes at.
std::vector<TPictureCase> PictureCases()
{
    const auto special = SpecialCases();
    const std::set<int32_t> puzzles = ResumedPictures::PuzzleScreens();
    std::vector<TPictureCase> cases;
    for (const TScreenRow& row : ScreenRows()) {
        if (!row.script || row.kind == TScreenKind::Menu || kDrawnByTheirBoards.count(row.id))
            continue;
        const std::string name = row.Name() + "_" + std::to_string(row.id);
        if (const auto found = special.find(row.id); found != special.end()) {
            cases.push_back({name, row.id, found->second.first, found->second.second});
            continue;
        }
        const auto act = row.kind == TScreenKind::Map ? Nothing : puzzles.count(row.id) ? Skip : FindTwo;
        cases.push_back({name, row.id, TPreparedGame{"Painter", row.id, kStoryBegun}, act});
    }
    return cases;
}

class PictureAfterAResume : public Pictures, public ::testing::WithParamInterface<TPictureCase> {};

TEST_P(PictureAfterAResume, IsThePictureTheGameWasClosedOn)
{
    const TPictureCase& row = GetParam();
    StartFrom(row.game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), row.screen);
    row.act(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(CGameMain::GetInstance()->GetActualScreen(), row.screen) << "the play left the screen";
    const TFrames before = FramesAtRest();

    CloseAndStartAgain();
    ASSERT_FALSE(HasFatalFailure());
    ResumeAt(row.screen);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(DrawnAlike(before, FramesAtRest(), row.name));
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, PictureAfterAResume, ::testing::ValuesIn(PictureCases()),
                         [](const auto& info) { return info.param.name; });

TEST(PicturesAfterAResume, ThoseLeftToTheirBoardsArePuzzles)
{
    const std::set<int32_t> puzzles = ResumedPictures::PuzzleScreens();
    for (const int32_t screen : kDrawnByTheirBoards)
        EXPECT_EQ(puzzles.count(screen), 1u) << "screen " << screen << " has no board";
}

}  // namespace
