// Every story of the game (a sequence of the splash list whose picture has
// captions) taken up at the caption that showed when the game was closed
// over it: each story reached as play reaches it, its captions read up to
// its last, the game closed as its window's close box closes it and started
// again; the main menu's way back into the game shows that caption, and the
// story read to its end forgets it. A story of the splash list without its
// caption key or without a case here fails.

#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/WindowManager.h"
#include "game/menus/SplashWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/StoryCaptions.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

const TPoint kClickAnywhere(512, 384);
// A caption read before the click that lets it go.
constexpr int kReadingPasses = 60;

TPreparedGame GameWithKeys(TPreparedGame game, const TKeys& keys)
{
    game.keys.insert(game.keys.end(), keys.begin(), keys.end());
    return game;
}

// The games prepared from the stages of the story are made when asked for:
// the stages are another file's, made at its own start.
// The dark room lit, its come-back words said, the arm and the staff
// carried.
TPreparedGame TheDarkRoomLit()
{
    return GameWithKeys(
        kTheArmFreed,
        {{"DRShutterOpenWait", "1"}, {"DROpeningDlg", "1"}, {"DRShutterOpened", "1"}, {"DRComeBackDlg", "1"}});
}

TPreparedGame ThePrintPinned()
{
    return GameWithKeys(TheDarkRoomLit(),
                        {{"DRObjsOnPlace", "2"}, {"DRObjectsPutBack", "1"}, {"DRPuzleIsFinished", "1"}});
}

// Every room of the museum done, the store room and the chamber too: with
// rooms left the museum's end names them instead of flying on.
TPreparedGame TheMuseumLeft()
{
    return GameWithKeys(ThePrintPinned(), {{"DRScenarioFinished", "1"},
                                           {"MuseumFinished", "1"},
                                           {"StorageRoomLastDialog", "1"},
                                           {"ChamberAllItemCollected", "1"}});
}

const TPreparedGame kTheLibraryDone =
    GameWithKeys(TPreparedGame{"Archivist", 10010, kStoryBegun}, {{"ProfHauseFinished", "1"},
                                                                  {"MuseumFinished", "1"},
                                                                  {"EBFirstDialog", "1"},
                                                                  {"EBFindMap", "1"},
                                                                  {"EBFindBlade", "1"},
                                                                  {"EBRestauratorFinished", "1"},
                                                                  {"EBSceneFinished", "1"}});
const TKeys kAtTheTemples = {{"StartingLetter", "1"},
                             {"StartingLetterClose", "1"},
                             {"ProfHauseFinished", "1"},
                             {"MuseumFinished", "1"},
                             {"ChapterID", "3"}};
const TPreparedGame kTheCrystalsSet =
    GameWithKeys(TPreparedGame{"Keeper", 10025, kAtTheTemples}, {{"MainTempleDoorFoldInserted", "1"},
                                                                 {"MainTempleDoorVizInserted", "1"},
                                                                 {"MainTempleDoorLevegoInserted", "1"},
                                                                 {"MainTempleDoorTuzInserted", "1"}});

class Stories : public WalkthroughDriver {
protected:
    void SetUp() override
    {
        WalkthroughDriver::SetUp();
        ResumeAtScreenChanges(false);
    }

public:
    // A new game's "Play", and the captions of the stories before the one
    // wanted read.
    void PlayNewGameReading(const std::vector<std::string>& captionsBefore)
    {
        PrepareNewGame("Reader");
        ClickMenuButton("PlayGame");
        ReadCaptions(captionsBefore);
    }

    // A prepared game whose screen tells its story as it is resumed, once
    // the scene's help, never read in this game, is closed.
    void ResumeInto(const TPreparedGame& game)
    {
        PrepareGame(game);
        ClickMenuButton("Resume");
        ASSERT_TRUE(Until("the story", [this] {
            if (TopModalName() == "HelpBoxDlg")
                if (const auto close = TSceneSolver::DialogClosePoint(*Manager().GetTopModal()))
                    Click(close->x, close->y);
            return ShownWindowOfKind(CSplashWindow::ClassId()) != nullptr;
        }));
    }

    // The dark room's boxes given the arm and the staff.
    void PutTheObjectsBack()
    {
        StartFrom(TheDarkRoomLit());
        ASSERT_FALSE(HasFatalFailure());
        UseItemOn("ferrand_arm", "ferrand_arm");
        ASSERT_FALSE(HasFatalFailure());
        const std::optional<TPoint> box = TSceneSolver(*Scenario()).BoxPoint("ixtlacoyabot");
        ASSERT_TRUE(box.has_value());
        TakeInHand("ixtlacoyabot");
        ASSERT_FALSE(HasFatalFailure());
        Click(box->x, box->y);
    }

    // The great altar's last piece set.
    void SetTheAltar()
    {
        StartFrom(TPreparedGame{"Aurora", 10026, kAtTheTemples});
        ASSERT_FALSE(HasFatalFailure());
        CloseDialogs();
        TCarryPlacePlayer player = TCarryPlacePlayer::ForMainAltar();
        ASSERT_TRUE(player.Solve(*this));
    }

    // The caption of the label on the story's picture.
    void ExpectCaption(const std::string& label)
    {
        const std::string caption = StringText(label);
        ASSERT_FALSE(caption.empty()) << label;
        ASSERT_TRUE(Until(label, [&] { return ShownText("SplashTxt") == caption; }))
            << "on top: " << TopModalName() << ", caption: " << ShownText("SplashTxt")
            << ", screen: " << CGameMain::GetInstance()->GetActualScreen();
    }

    // Each caption read, then let go by a click.
    void ReadCaptions(const std::vector<std::string>& labels)
    {
        for (const std::string& label : labels) {
            ExpectCaption(label);
            ASSERT_FALSE(HasFatalFailure());
            Passes(kReadingPasses);
            Click(kClickAnywhere.x, kClickAnywhere.y);
        }
    }
};

// A story, how play comes to it, and its captions by their labels.
struct TStoryCase {
    const char* story;
    void (*reach)(Stories&);
    std::vector<std::string> captions;
};

void PrintTo(const TStoryCase& row, std::ostream* out) { *out << row.story; }

const std::vector<std::string> kLetter = {"FLASH_ST01_001", "FLASH_ST01_260", "FLASH_ST01_520"};
const std::vector<std::string> kMuseum = {"FLASH_ST02_001", "FLASH_ST02_290"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const TStoryCase kStoryCases[] = {
    {"story_letter", [](Stories& s) { s.PlayNewGameReading({}); }, kLetter},
    {"story_museum", [](Stories& s) { s.PlayNewGameReading(kLetter); }, kMuseum},
    {"story_departure", [](Stories& s) { s.PlayNewGameReading(Then(kLetter, kMuseum)); }, {"FLASH_ST03_001"}},
    {"darkroomMovie1", [](Stories& s) { s.PutTheObjectsBack(); }, {"FLASH_ST04_001", "FLASH_ST04_240"}},
    {"darkroomMovie2", [](Stories& s) { s.ResumeInto(ThePrintPinned()); }, {"FLASH_ST05_001", "FLASH_ST05_240"}},
    {"move_europe", [](Stories& s) { s.ResumeInto(TheMuseumLeft()); }, {"FLASH_ST06_001"}},
    {"move_south_america", [](Stories& s) { s.ResumeInto(kTheLibraryDone); }, {"FLASH_ST07_001"}},
    {"main_temple_door_open", [](Stories& s) { s.ResumeInto(kTheCrystalsSet); }, {"FLASH_ST08_001", "FLASH_ST08_240"}},
    {"main_temple_finish", [](Stories& s) { s.SetTheAltar(); }, {"FLASH_ST09_001", "FLASH_ST09_320"}},
};

class StoryAtTheClose : public Stories, public ::testing::WithParamInterface<TStoryCase> {};

// Closed at its last caption, the story is taken up there (a story of
// several captions would start again at its first, one that its teller does
// not tell again would be skipped), and once read it leaves nothing to take
// up.
TEST_P(StoryAtTheClose, IsTakenUpAtItsLastCaptionShownAndForgottenOnceRead)
{
    const TStoryCase& row = GetParam();
    const char* key = StoryCaptionKey(row.story);
    ASSERT_NE(key, nullptr);
    row.reach(*this);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> before(row.captions.begin(), row.captions.end() - 1);
    ReadCaptions(before);
    ExpectCaption(row.captions.back());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState(key), std::to_string(row.captions.size()));

    CloseAndStartAgain();
    ASSERT_FALSE(HasFatalFailure());
    // A game closed over the opening never came to a screen to resume: its
    // "Play" goes on with it.
    ClickMenuButton(ShownWindow("Resume") ? "Resume" : "PlayGame");
    ExpectCaption(row.captions.back());
    ASSERT_FALSE(HasFatalFailure());
    Screenshot(std::string(row.story) + " taken up");
    ReadCaptions({row.captions.back()});
    ASSERT_TRUE(Until(std::string(row.story) + " read", [&] { return GameState(key) == "0"; }));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(EveryStory, StoryAtTheClose, ::testing::ValuesIn(kStoryCases),
                         [](const auto& info) { return std::string(info.param.story); });

// The sequences of the splash list whose text configuration names captions:
// its rows are eight quoted cells, the sixth the text configuration.
std::set<std::string> StoriesWithCaptions()
{
    std::ifstream file(std::string(TW_SOURCE_DIR) + "/assets/scripts/splashwindow.lua");
    std::stringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    const size_t begin = script.find("SplashList = {");
    const size_t end = script.find("\n}", begin);
    std::vector<std::string> cells;
    for (size_t at = script.find('"', begin); at < end; at = script.find('"', at + 1)) {
        const size_t close = script.find('"', at + 1);
        cells.push_back(script.substr(at + 1, close - at - 1));
        at = close;
    }
    constexpr size_t kCells = 8;
    std::set<std::string> stories;
    for (size_t row = 0; row + kCells <= cells.size(); row += kCells)
        if (cells[row + 5].find("ID=") != std::string::npos)
            stories.insert(cells[row]);
    return stories;
}

TEST(StoriesAtTheClose, EveryStoryWithCaptionsHasItsKeyAndACase)
{
    const std::set<std::string> stories = StoriesWithCaptions();
    ASSERT_FALSE(stories.empty()) << "no story read from the splash list";
    std::set<std::string> keyed, cased;
    for (const TStoryCaption& row : StoryCaptions())
        keyed.insert(row.story);
    for (const TStoryCase& row : kStoryCases)
        cased.insert(row.story);
    EXPECT_EQ(keyed, stories);
    EXPECT_EQ(cased, stories);
}

}  // namespace
