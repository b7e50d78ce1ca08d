// Every box that opens by itself on a screen (first words, the scene's help,
// a mini-game's instructions, the chapter map's letter, a find's close-up)
// comes back after the game was closed over it, until it was read. Each
// screen of the screen table that a game resumes at is entered as a resume
// enters it, at the start of the story, and the boxes that open there by
// themselves are taken one after the other: closed over, the game resumed
// shows the box again; read, it lets the next one come; and once all are
// read, a close and a resume show none of them. A screen where no box opens
// by itself is named below with its reason; one with neither fails.

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/IxtlacoyaPlayer.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/SettlingBox.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

// A box that opens by itself does so within this many passes of the one
// before it closing, or of the screen's arrival.
constexpr int kBoxPasses = 150;
// More boxes in a row than this is a box that never stays read.
constexpr size_t kMostBoxes = 6;
constexpr size_t kEveryScrap = 100;

// The screens entered with more than the story begun, and why.
const std::map<int32_t, TKeys> kKeysAtArrival = {
    // The letter's last words are the chapter map's own box.
    {ScreenId(EScreen::ChapterMap), {{"StartingLetter", "1"}}},
};

// The screens where nothing opens by itself as a resume enters them at the
// start of the story, and why.
const std::map<int32_t, const char*> kNoBox = {
    {ScreenId(EScreen::SiteMap), "a map of places"},
    {ScreenId(EScreen::ProfPuzzle), "the words that lead to the torn letter are the study's"},
    {ScreenId(EScreen::IxtlacoyaMiniGame), "its instructions come once its scraps are laid: a case of their own"},
};

// Words a screen says on every visit while what they tell holds: read, they
// come again on the next.
const char* const kSaidOnEveryVisit[] = {"sc10009_no_lamp", "sc10009_lamp_elsewhere"};

std::string Named(int32_t screen)
{
    const TScreenRow* row = FindScreenRow(screen);
    return row ? row->Name() + "_" + std::to_string(screen) : std::to_string(screen);
}

// What a box shows a player: its window's name, its texts and its
// pictures' files, in the order of its windows.
void Describe(const TWindow& window, std::string& what)
{
    if (!TWindow::ResolveInheritedFlag(const_cast<TWindow*>(&window)))
        return;
    if (window.IsKindOf(TText::ClassId()))
        what += " \"" + std::string(static_cast<const TText&>(window).GetText().CStr()) + "\"";
    if (const TImage* image = TImage::CastFromWindow(const_cast<TWindow*>(&window)); image && image->GetTexture())
        what += " [" + std::string(image->GetTexture()->GetFileName().CStr()) + "]";
    for (const TWindow* child : window.GetChildren())
        Describe(*child, what);
}

class Boxes : public WalkthroughDriver {
public:
    using WalkthroughDriver::EnterPlace;

    // The screen entered by "Resume" from a game at the start of the story.
    void ResumeInto(int32_t screen)
    {
        TPreparedGame game{"Reader", screen, kStoryBegun};
        if (const auto more = kKeysAtArrival.find(screen); more != kKeysAtArrival.end())
            game.keys = more->second;
        PrepareGame(game);
        ASSERT_FALSE(HasFatalFailure());
        ResumeAt(screen);
    }

    // The study in the middle of its hunt, a find's close-up open over it:
    // the items on the list are found until one with a close-up is.
    void OpenACloseUp()
    {
        StartFrom(kTheLetterPieced);
        ASSERT_FALSE(HasFatalFailure());
        CloseDialogs();
        for (int pick = 0; pick < 30; ++pick) {
            CGameScenario* scene = Scenario();
            ASSERT_NE(scene, nullptr);
            TSceneSolver solver(*scene);
            for (const TString& name : solver.ListedNames()) {
                CGameItem* item = scene->FindItem(name, -1);
                const bool closeUp = item && (item->effect == "show" || CGameItem::IsComicsAction(item->effect));
                if (const std::optional<TPoint> at = closeUp && !item->picked ? solver.PointOn(*item) : std::nullopt) {
                    Click(at->x, at->y);
                    ASSERT_TRUE(WaitForDialog()) << "no close-up came for " << name.CStr();
                    return;
                }
            }
            ASSERT_TRUE(Pick()) << "no item of the list can be found";
        }
        FAIL() << "no item with a close-up came on the list";
    }

    void LayThePhotographsScraps()
    {
        StartFrom(kTheShowRoomsDone);
        ASSERT_FALSE(HasFatalFailure());
        EnterPlace("calendar");
        ASSERT_FALSE(HasFatalFailure());
        CloseDialogs();
        ASSERT_TRUE(TIxtlacoyaPlayer::LayScraps(*this, kEveryScrap));
    }

protected:
    void SetUp() override
    {
        WalkthroughDriver::SetUp();
        ResumeAtScreenChanges(false);
    }

    int32_t ActualScreen() { return Running() ? CGameMain::GetInstance()->GetActualScreen() : -1; }

    // The box over the screen as a player sees it; empty for none.
    std::string BoxShown()
    {
        TModalWindow* box = Dialog();
        if (!box)
            return "";
        std::string what = box->GetName().CStr();
        Describe(*box, what);
        return what;
    }

    // The first box that opens by itself, passing over (reading) the words
    // said on every visit that were read before.
    std::string AwaitBoxNotRead(const std::vector<std::string>& read)
    {
        for (std::string box = AwaitBox(); !box.empty(); box = AwaitBox()) {
            const bool everyVisit =
                std::any_of(std::begin(kSaidOnEveryVisit), std::end(kSaidOnEveryVisit),
                            [&box](const char* label) { return box.find(StringText(label)) != std::string::npos; });
            if (!everyVisit || std::count(read.begin(), read.end(), box) == 0)
                return box;
            CloseTopDialog();
        }
        return "";
    }

    // The first box that opens by itself within the passes, once it takes
    // clicks; empty when none does.
    std::string AwaitBox()
    {
        for (int pass = 0; pass < kBoxPasses && !Dialog(); ++pass)
            Passes(1);
        if (!Dialog())
            return "";
        Until("the box to take clicks", [this] { return !BoxStillSettling(*Manager().GetRootWindow()); });
        return BoxShown();
    }

    // The game closed as its close box closes it, started again and resumed
    // at the screen its save names.
    void ResumeAfterAClose()
    {
        CloseAndStartAgain();
        ASSERT_FALSE(HasFatalFailure());
        ResumeAt(SavedGameOnDisk().screen);
    }
};

// A screen and how a player comes to its boxes.
struct TBoxCase {
    std::string name;
    int32_t screen;
    void (*reach)(Boxes&, int32_t screen);
    // Why no box opens by itself there; null where one does.
    const char* noBox = nullptr;
};

void PrintTo(const TBoxCase& row, std::ostream* out) { *out << row.name; }

// Every screen a game resumes at, entered by a resume; and the study's
// close-up of a find.
std::vector<TBoxCase> BoxCases()
{
    std::vector<TBoxCase> cases;
    for (const TScreenRow& row : ScreenRows()) {
        if (!row.script || row.kind == TScreenKind::Menu)
            continue;
        const auto none = kNoBox.find(row.id);
        cases.push_back({Named(row.id), row.id, [](Boxes& boxes, int32_t screen) { boxes.ResumeInto(screen); },
                         none == kNoBox.end() ? nullptr : none->second});
    }
    cases.push_back(
        {"a_finds_close_up", ScreenId(EScreen::ProfHause), [](Boxes& boxes, int32_t) { boxes.OpenACloseUp(); }});
    // The mini-game's instructions come once its scraps are laid.
    cases.push_back({"the_photographs_instructions", ScreenId(EScreen::IxtlacoyaMiniGame),
                     [](Boxes& boxes, int32_t) { boxes.LayThePhotographsScraps(); }});
    return cases;
}

class BoxAtTheClose : public Boxes, public ::testing::WithParamInterface<TBoxCase> {};

TEST_P(BoxAtTheClose, ComesBackUntilReadAndNotAfter)
{
    const TBoxCase& row = GetParam();
    row.reach(*this, row.screen);
    ASSERT_FALSE(HasFatalFailure());
    const int32_t screen = ActualScreen();
    std::vector<std::string> read;
    for (std::string box = AwaitBox(); !box.empty(); box = AwaitBox()) {
        ASSERT_LT(read.size(), kMostBoxes) << "boxes in a row, the last: " << box;
        ResumeAfterAClose();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(AwaitBoxNotRead(read), box) << "closed over it";
        CloseTopDialog();
        read.push_back(box);
        // Its close may lead on: the boxes there are the next screen's.
        if (ActualScreen() != screen)
            break;
    }
    if (row.noBox)
        EXPECT_TRUE(read.empty()) << "a box opens by itself, though " << row.noBox << ": " << read.front();
    else
        EXPECT_FALSE(read.empty()) << "no box opened by itself";

    ResumeAfterAClose();
    ASSERT_FALSE(HasFatalFailure());
    const int32_t resumed = ActualScreen();
    for (std::string box = AwaitBoxNotRead(read); !box.empty() && ActualScreen() == resumed;
         box = AwaitBoxNotRead(read)) {
        EXPECT_EQ(std::count(read.begin(), read.end(), box), 0) << "read, and shown again: " << box;
        CloseTopDialog();
    }
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, BoxAtTheClose, ::testing::ValuesIn(BoxCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
