/*
 * Plays the game in tests as a person would: it clicks through the opening to the main menu,
 * resumes a saved game, then hunts, travels, uses items and solves puzzles by posting clicks and
 * letting passes go by. The mScreen member holds the screen last followed to; after a move,
 * FollowScreenChange brings it up to the game's own, closes the dialogs there and can save and
 * resume. Prepared games are written to disk between runs, while the game is closed. A fatal check
 * leaves just the function it stands in, so callers test for failure before they go on.
 */
#include "tests/assets/support/WalkthroughDriver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/settings/Prefs.h"
#include "core/settings/StringTable.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/GeneralTextBox.h"
#include "game/maps/GameMaps.h"
#include "game/maps/MapsWnd.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SplashWindow.h"
#include "game/overlay/InventoryWindow.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/SavedGameFile.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/SettlingBox.h"
#include "tests/assets/support/GameStateSnapshot.h"
#include "tests/support/FileContents.h"

namespace {

// A player's pause after a click in a scene: longer than the second within
// which three clicks count as rapid clicking.
constexpr int kPauseAfterClick = 70;
// The passes the main menu takes to fade its buttons in.
constexpr int kMenuFadePasses = 240;
// A screen is settled once its scene has stayed on top this long with
// nothing in flight.
constexpr int kQuietPasses = 30;
// The passes the solver waits for found entries to leave the page before
// it gives up on the hunt.
constexpr int kPageRefillPasses = 400;
// Dialogs closed in a row before the driver calls them a loop.
constexpr int kDialogsInARow = 8;
// Where a player clicks a story's picture on: the middle of the screen.
const TPoint kStoryClick(512, 384);
// A story's clicks, one every so many passes, until the story ends (half a
// minute at most).
constexpr int kStoryClickPasses = 10;
// With up to 10 passes after a click, 200 clicks allow 2000 passes of waiting before
// CloseTopDialog reports that the story did not end.
constexpr int kStoryClicks = 200;
// How long a window that leads on by itself is given to do it.
constexpr int kLeadOnPasses = 60;
// The click of a puzzle by which it stands half solved.
constexpr int kHalfSolvedClick = 3;

// Counts a puzzle's clicks while it is being solved, however its player
// returns.
class TPuzzleUnderWay {
public:
    // The counter belongs to the driver and is held by reference. Zero or more means a puzzle is
    // under way and -1 that none is, which is what WalkthroughDriver::Click tests.
    explicit TPuzzleUnderWay(int& clicks) : mClicks(clicks) { mClicks = 0; }
    ~TPuzzleUnderWay() { mClicks = -1; }
    // A copy's destructor would set the shared counter to -1 while the puzzle is still being
    // played.
    TPuzzleUnderWay(const TPuzzleUnderWay&) = delete;
    TPuzzleUnderWay& operator=(const TPuzzleUnderWay&) = delete;

private:
    int& mClicks;
};

// Searches depth first, a window before its children. A window for which the inherited flag is
// false ends its branch, so what lies under a hidden parent is not found. Null is accepted and
// gives null.
TWindow* FindShownOfKind(TWindow* window, TClassId kind)
{
    if (!window || !TWindow::ResolveInheritedFlag(window))
        return nullptr;
    if (window->IsKindOf(kind))
        return window;
    for (TWindow* child : window->GetChildren())
        if (TWindow* found = FindShownOfKind(child, kind))
            return found;
    return nullptr;
}

// The file the current player's game is saved to.
std::string CurrentSaveFile()
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    // The empty default comes back when the player has no such entry; MakeNewPlayer checks for it
    // before the name is used as a path.
    return profiles->GetPrefs().GetUserString("SaveFileName", TString(), profiles->GetCurrentUser()).CStr();
}

}  // namespace

// Needs a game that is up, since the instance is used without a test for null.
bool Carries(const char* name) { return CGameMain::GetInstance()->FindInventoryItem(name) != nullptr; }

void WalkthroughDriver::Click(int x, int y)
{
    PlaythroughFixture::Click(x, y);
    // Outside a puzzle the counter is -1 and the test stops before the increment. Inside one it
    // runs 1, 2, 3, and the moment is told at the third click; the fourth makes it 4, so it is
    // told once a puzzle.
    if (mPuzzleClicks >= 0 && ++mPuzzleClicks == kHalfSolvedClick)
        AtMoment(EMoment::PuzzleHalfSolved, "");
}

// The two passes after the move let the game see the pointer at the place before the click comes.
// The click goes through Click, so it counts while a puzzle is being solved.
void WalkthroughDriver::ClickAt(const TPoint& point)
{
    MoveMouse(point.x, point.y);
    Passes(2);
    Click(point.x, point.y);
    Passes(2);
}

// Gives null with no run, no game or no scenario, as on a map; callers have to test for it.
CGameScenario* WalkthroughDriver::Scenario()
{
    CGameMain* game = Running() ? CGameMain::GetInstance() : nullptr;
    return game ? game->GetActualScenario() : nullptr;
}

TPoint WalkthroughDriver::CentreOf(const TRect& rect)
{
    return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

std::string WalkthroughDriver::StringText(const std::string& label, const std::string& arg1, const std::string& arg2)
{
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label.c_str(), arg1.c_str(), arg2.c_str()).CStr() : "";
}

// Counts the closed dialogs whose recorded text equals the label's words exactly. The label is
// looked up without arguments, so words that were filled in with arguments are not counted. An
// empty text fails here, as it would mean a label without words.
int WalkthroughDriver::Shown(const std::string& label)
{
    const std::string text = StringText(label);
    EXPECT_FALSE(text.empty()) << label;
    return int(std::count(mClosedDialogs.begin(), mClosedDialogs.end(), text));
}

// Just waits for the words, without closing the box: that is left to the caller. The text is
// looked up once, before the wait.
bool WalkthroughDriver::WordsOpen(const std::string& label, const std::string& arg1, const std::string& arg2,
                                  uint32_t budgetMs)
{
    const std::string text = StringText(label, arg1, arg2);
    return Until(
        "the words " + label, [&] { return ShownText("popupbody") == text; }, budgetMs);
}

void WalkthroughDriver::ExpectNoProblems() { EXPECT_EQ(LoggedProblems(), std::vector<std::string>()); }

// Plays a short first run so that the game itself writes the player's profile and first save, then
// closes it so that the save can be read from disk. The wait for exactly one user means the user
// folder must hold no player at the start. The checks here are non-fatal because the function
// returns a value, so callers must test HasFailure, not HasFatalFailure.
std::string WalkthroughDriver::MakeNewPlayer(const std::string& player)
{
    StartRun();
    ReachMainMenu();
    ClickMenuButton("NewPlayer");
    EXPECT_TRUE(Until("the new-player page", [this] { return ShownWindow("nameedit") != nullptr; }));
    Type(player);
    ClickMenuButton("NewPlayerOK");
    CProfileManager* profiles = CProfileManager::GetInstance();
    EXPECT_TRUE(Until("the new player", [&] { return profiles->GetNumUsers() == 1; }));
    const std::string file = CurrentSaveFile();
    EXPECT_FALSE(file.empty());
    EXPECT_TRUE(CloseRun());
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
    return file;
}

// Leaves the game on the main menu with the prepared save in place, not yet resumed. The save is
// written between the two runs: a running game would write its own state over it when it closes.
void WalkthroughDriver::PrepareGame(const TPreparedGame& prepared)
{
    const std::string file = MakeNewPlayer(prepared.player);
    if (::testing::Test::HasFailure())
        return;
    mSaveFile = file;
    WritePreparedSavedGame(file, prepared);
    if (::testing::Test::HasFatalFailure())
        return;
    StartRun();
    ReachMainMenu();
}

void WalkthroughDriver::StartFrom(const TPreparedGame& prepared)
{
    PrepareGame(prepared);
    if (::testing::Test::HasFailure())
        return;
    ResumeAt(prepared.screen);
    FollowScreenChange();
}

// Uses the same player and file as before, so mSaveFile must have been set by an earlier start. A
// run that is still up is closed first, because its close saves and would otherwise overwrite the
// prepared game.
void WalkthroughDriver::StartAgainFrom(const TPreparedGame& prepared)
{
    if (Running()) {
        ASSERT_TRUE(CloseRun());
    }
    WritePreparedSavedGame(mSaveFile, prepared);
    if (::testing::Test::HasFatalFailure())
        return;
    StartRun();
    ReachMainMenu();
    ResumeAt(prepared.screen);
    // FollowScreenChange returns at once when the game's screen equals mScreen, so a restart on
    // the same screen would be left unsettled if the old number were kept.
    ForgetScreen();
    FollowScreenChange();
}

// Carries on from the game as the close saved it, with the inventory and other progress kept, and
// changes just the screen and the given keys. The onTheMenu call may be empty; when given, it runs
// after the restart and before the resume.
void WalkthroughDriver::ResumeElsewhere(int32_t screen, const TKeys& keys, const std::function<void()>& onTheMenu)
{
    mSaveFile = CurrentSaveFile();
    ASSERT_TRUE(CloseRun());
    SavedGame saved = SavedGameOnDisk();
    if (::testing::Test::HasFatalFailure())
        return;
    saved.screen = saved.screenAgain = screen;
    SetKeys(saved, keys);
    if (::testing::Test::HasFatalFailure())
        return;
    WriteSavedGame(mSaveFile, saved);
    if (::testing::Test::HasFatalFailure())
        return;
    StartRun();
    ReachMainMenu();
    if (onTheMenu)
        onTheMenu();
    if (::testing::Test::HasFatalFailure())
        return;
    ResumeAt(screen);
    ForgetScreen();
    FollowScreenChange();
}

void WalkthroughDriver::PrepareNewGame(const std::string& player)
{
    const std::string file = MakeNewPlayer(player);
    if (::testing::Test::HasFailure())
        return;
    mSaveFile = file;
    // The local copy is dropped: the read is done for mNewGameKeys, which it fills and which
    // DifferenceFrom needs later.
    SavedGame saved;
    ReadSavedGame(file, saved);
    if (::testing::Test::HasFatalFailure())
        return;
    StartRun();
    ReachMainMenu();
}

void WalkthroughDriver::StartNewGame(const std::string& player)
{
    PrepareNewGame(player);
    if (::testing::Test::HasFailure())
        return;
    // "Play": the professor's letter and the story pictures, each ended by a
    // click, then the chapter map with the letter's last words.
    ClickMenuButton("PlayGame");
    // The condition does the playing: while a story picture shows, each look at it clicks and
    // answers false. The picture is tested first, so the chapter map counts only once no picture
    // is shown.
    ASSERT_TRUE(Until("the chapter map", [this] {
        if (ShownWindowOfKind(CSplashWindow::ClassId())) {
            Click(kStoryClick.x, kStoryClick.y);
            return false;
        }
        return ShownWindowOfKind(CGameMaps::ClassId()) != nullptr;
    }));
    ASSERT_TRUE(WaitForDialog());
    CloseDialogs();
    FollowScreenChange();
}

// Reads the file as it is now, so the run should be closed first for the latest state. A failed
// decode is recorded as a non-fatal failure and the struct is returned as it stands, since a fatal
// check needs a function that returns nothing.
SavedGame WalkthroughDriver::SavedGameOnDisk()
{
    SavedGame saved;
    const std::string path = UserFolder() + "/" + mSaveFile;
    const std::string bytes = FileContents(path);
    TString error;
    EXPECT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), saved, error))
        << path << ": " << error.CStr();
    return saved;
}

CProfileManager& WalkthroughDriver::Profiles() { return *CProfileManager::GetInstance(); }

std::vector<std::string> WalkthroughDriver::PlayerNames()
{
    std::vector<std::string> names;
    for (int32_t user = 0; user < Profiles().GetNumUsers(); ++user)
        names.push_back(Profiles().GetUserName(user).CStr());
    return names;
}

std::map<std::string, std::vector<uint8_t>> WalkthroughDriver::SavedGames()
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(UserFolder())) {
        const std::string name = entry.path().filename().string();
        // Takes whatever regular file lies directly in the folder and isn't known to be something
        // else. The rfind tests ask whether a name starts with the word, so prefs.dat.bak would be
        // left out along with prefs.dat. The type comes from symlink_status, which does not follow
        // links, so links are left out too.
        if (entry.symlink_status().type() == std::filesystem::file_type::regular && name.rfind("prefs.dat", 0) != 0 &&
            name.rfind("logfile", 0) != 0 && name != "players.memory")
            files[name] = UserFileBytes(name);
    }
    return files;
}

std::string WalkthroughDriver::SavedKey(const SavedGame& saved, const std::string& key)
{
    for (const auto& [name, value] : saved.keys)
        if (name == TString(key.c_str()))
            return value.CStr();
    // A marker of its own for a missing key, so that a test can tell it from a key with an empty
    // value.
    return "(none)";
}

void WalkthroughDriver::ReadSavedGame(const std::string& file, SavedGame& saved)
{
    // The saved game the new player's first run left: a new game's keys.
    const std::string path = UserFolder() + "/" + file;
    const std::string bytes = FileContents(path);
    TString error;
    ASSERT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), saved, error))
        << path << ": " << error.CStr();
    // Besides filling the caller's struct, this keeps the keys as the base for DifferenceFrom,
    // which looks at these keys and at no others.
    mNewGameKeys.assign(saved.keys.begin(), saved.keys.end());
}

void WalkthroughDriver::WritePreparedSavedGame(const std::string& file, const TPreparedGame& prepared)
{
    // Over the new player's first save, whatever was played since.
    if (mNewGameSave.keys.empty())
        ReadSavedGame(file, mNewGameSave);
    if (::testing::Test::HasFatalFailure())
        return;
    // Works on a copy, so that one prepared game leaves nothing behind in the base for the next.
    // What is not replaced below stays as the base has it.
    SavedGame saved = mNewGameSave;
    SetKeys(saved, prepared.keys);
    if (::testing::Test::HasFatalFailure())
        return;
    saved.inventory = prepared.inventory;
    saved.miniInventory = prepared.miniInventory;
    saved.screen = saved.screenAgain = prepared.screen;
    WriteSavedGame(file, saved);
}

// Changes values of keys the save already holds and adds none, so a misspelt key fails here
// instead of being written and ignored. Keys before the failing one are already changed in the
// struct, which is why callers return before writing it. If a key is listed twice, the later value
// stays.
void WalkthroughDriver::SetKeys(SavedGame& saved, const TKeys& keys)
{
    for (const auto& [key, value] : keys) {
        const auto found = std::find_if(saved.keys.begin(), saved.keys.end(),
                                        [&](const auto& entry) { return entry.first == TString(key.c_str()); });
        ASSERT_NE(found, saved.keys.end()) << "the prepared key " << key << " is not one the saved game holds";
        found->second = value.c_str();
    }
}

void WalkthroughDriver::WriteSavedGame(const std::string& file, const SavedGame& saved)
{
    const std::string path = UserFolder() + "/" + file;
    const std::vector<uint8_t> encoded = EncodeSavedGame(saved);
    // Binary mode keeps bytes that look like line ends unchanged on platforms that translate them,
    // and truncation drops the tail of a longer earlier save.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()), std::streamsize(encoded.size()));
    ASSERT_TRUE(out.good()) << path;
}

// Gives one line of text for each difference in the screen, the keys and the inventory, and an
// empty string when they agree. The mini inventory is not compared. A key the prepared game leaves
// out is expected at its new-game value: with 0 in a new game, 1 prepared and 0 in the game, the
// line says the key is 0, prepared 1.
std::string WalkthroughDriver::DifferenceFrom(const TPreparedGame& prepared) const
{
    std::ostringstream differences;
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return "no game runs\n";
    if (game->GetActualScreen() != prepared.screen)
        differences << "screen " << game->GetActualScreen() << ", prepared " << prepared.screen << "\n";
    for (const auto& [key, newGame] : mNewGameKeys) {
        std::string expected = newGame.CStr();
        // The loop runs on after a match, so the last entry for a key decides, as it does in
        // SetKeys.
        for (const auto& [preparedKey, value] : prepared.keys)
            if (preparedKey == key.CStr())
                expected = value;
        const std::string actual = TGameState::GetInstance()->GetState(key).CStr();
        if (actual != expected)
            differences << "key " << key.CStr() << " " << actual << ", prepared " << expected << "\n";
    }
    const auto described = [](const TString& name, const TString& sprite, const TString& inventorySprite,
                              const TString& effect) {
        return std::string(name.CStr()) + " " + sprite.CStr() + " " + inventorySprite.CStr() + " \"" + effect.CStr() +
               "\"";
    };
    // Goes to the end of the longer list so that extra items show on either side. With two items
    // in the game and one prepared, slot 1 is reported against none.
    const size_t count = std::max(game->GetInventoryCount(), prepared.inventory.size());
    for (size_t i = 0; i < count; ++i) {
        const CGameItem* item = game->GetInventoryItem(i);
        const SavedItem* saved = i < prepared.inventory.size() ? &prepared.inventory[i] : nullptr;
        const std::string actual =
            item ? described(item->name, item->spriteName, item->inventorySpriteName, item->effect) : "none";
        const std::string expected =
            saved ? described(saved->name, saved->spriteName, saved->inventorySpriteName, saved->effect) : "none";
        if (actual != expected)
            differences << "inventory " << i << " " << actual << ", prepared " << expected << "\n";
    }
    return differences.str();
}

void WalkthroughDriver::CloseAndStartAgain()
{
    ASSERT_TRUE(CloseRun());
    StartRun();
    ReachMainMenu();
}

// The order matters: the opening has to be there before it can be clicked through, and the pause
// at the end lets the menu's buttons fade in before a caller clicks one.
void WalkthroughDriver::ReachMainMenu()
{
    ASSERT_TRUE(Until("the opening", [this] { return ShownWindowOfKind(CSplashWindow::ClassId()) != nullptr; }));
    ASSERT_TRUE(ClickOnToTheMainMenu());
    Passes(kMenuFadePasses);
}

bool WalkthroughDriver::ClickOnToTheMainMenu()
{
    return Until(
        "the main menu",
        [this] {
            // Tested before the click, so that once the menu is up no click falls on it. Until
            // then each look at the condition clicks the opening on.
            if (ShownWindowOfKind(CMainMenu::ClassId()))
                return true;
            Click(900, 400);
            return false;
        },
        60000);
}

void WalkthroughDriver::ClickMenuButton(const std::string& name) { ASSERT_TRUE(ClickWindow(name)) << name; }

void WalkthroughDriver::ResumeAt(int32_t screen)
{
    ClickMenuButton("Resume");
    WaitForScreen(screen);
}

void WalkthroughDriver::WaitForScreen(int32_t screen, int32_t orScreen)
{
    // A dialog may come over the scene at its first step.
    ASSERT_TRUE(Until("screen " + std::to_string(screen), [&] {
        // The screen number alone is not enough: a scene or map window must be shown as well, or a
        // click that follows could come too early. An orScreen of 0 stands for no second choice.
        CGameMain* game = CGameMain::GetInstance();
        return game && (game->GetActualScreen() == screen || (orScreen && game->GetActualScreen() == orScreen)) &&
               ScreenModal();
    }));
}

// Tries the window kinds in turn over the whole modal stack, a scene before the travel map and
// that before the chapter map. With the travel map open over a scene it therefore returns the
// scene, and Dialog reports the map. Null means no run, or no screen such as on the main menu.
TModalWindow* WalkthroughDriver::ScreenModal()
{
    if (!Running())
        return nullptr;
    // Over a scene, the travel map is a dialog.
    for (TClassId kind : {CSceneWindow::ClassId(), CMapsWnd::ClassId(), CGameMaps::ClassId()})
        for (TModalWindow* modal : Manager().GetModalStack())
            if (FindShownOfKind(modal, kind))
                return modal;
    return nullptr;
}

// Collects from the top down to the first window that holds a scene or a map. For a stack of text
// box, travel map and scene, it gives the text box alone, where ScreenModal would name the scene
// as the screen.
std::vector<TModalWindow*> WalkthroughDriver::BoxesOverTheScreen()
{
    std::vector<TModalWindow*> boxes;
    if (!Running())
        return boxes;
    // The stack's front is its top.
    for (TModalWindow* modal : Manager().GetModalStack()) {
        for (TClassId kind : {CSceneWindow::ClassId(), CMapsWnd::ClassId(), CGameMaps::ClassId()})
            if (FindShownOfKind(modal, kind))
                return boxes;
        boxes.push_back(modal);
    }
    // Over no screen (the main menu), nothing is a box over it.
    return {};
}

// The top modal counts as a dialog only when a screen lies somewhere in the stack and the top is
// another window. On the main menu the answer is null.
TModalWindow* WalkthroughDriver::Dialog()
{
    TModalWindow* screen = ScreenModal();
    TModalWindow* top = screen ? Manager().GetTopModal() : nullptr;
    return top != screen ? top : nullptr;
}

bool WalkthroughDriver::WaitForDialog(uint32_t budgetMs)
{
    // Looks before it lets a pass go by, so a budget of 0 still gives one look. The loop also ends
    // when the run does.
    for (uint32_t waited = 0; waited <= budgetMs && Running(); waited += kPassMs) {
        if (Dialog())
            return true;
        Passes(1);
    }
    return false;
}

// Answers false where TakeInHand would fail the test, and scrolls the bar when the item is out of
// view. The answer comes from what the game then holds in hand, not from the click having been
// made.
bool WalkthroughDriver::TakeFromTheBar(const std::string& name)
{
    CGameMain* game = CGameMain::GetInstance();
    for (size_t index = 0; game && index < game->GetInventoryCount(); ++index) {
        const CGameItem* carried = game->GetInventoryItem(index);
        if (!carried || carried->name != name.c_str())
            continue;
        const std::optional<TPoint> point = BarSlotInView(index);
        if (!point)
            return false;
        Click(point->x, point->y);
        Passes(2);
        const CGameItem* held = game->GetSelectedInventoryItem();
        return held && held->name == name.c_str();
    }
    return false;
}

// May click the bar's arrows to bring the item into view, so the bar can stand elsewhere
// afterwards. The index counts through the whole inventory, not the shown part.
std::optional<TPoint> WalkthroughDriver::BarSlotInView(size_t index)
{
    CGameMain* game = CGameMain::GetInstance();
    auto* bar = static_cast<CInventoryWindow*>(ShownWindowOfKind(CInventoryWindow::ClassId()));
    if (!game || !bar)
        return std::nullopt;
    const TRect& area = bar->GetScreenRect();
    const auto inView = [&] {
        return index >= bar->FirstShownIndex() && index < bar->FirstShownIndex() + CInventoryWindow::kShownItems;
    };
    // Allows at most as many clicks as there are items, so the loop ends even if the bar does not
    // move.
    for (size_t row = 0; row < game->GetInventoryCount() && !inView(); ++row) {
        const bool down = index >= bar->FirstShownIndex();
        Click(area.left + (down ? CInventoryWindow::kArrowDownX : CInventoryWindow::kArrowUpX),
              area.top + CInventoryWindow::kArrowY);
        Passes(2);
    }
    if (!inView())
        return std::nullopt;
    // The point is found from the slot within the bar: item 6 with item 4 shown first lies in slot
    // 2.
    return TSceneSolver::BarSlotPoint(TPoint(area.left, area.top), int32_t(index - bar->FirstShownIndex()));
}

void WalkthroughDriver::CloseDialog()
{
    ASSERT_NE(Dialog(), nullptr) << "no dialog to close over screen " << mScreen;
    CloseTopDialog();
    FollowScreenChange();
}

void WalkthroughDriver::CloseTopDialog()
{
    // A player reads a box that just opened before clicking it; meanwhile
    // the game may close it and move on by itself.
    Until("the box to take clicks", [this] { return !Running() || !BoxStillSettling(*Manager().GetRootWindow()); });
    // Asked for again after the wait, since the game may have closed the box or opened another in
    // the meantime.
    TModalWindow* dialog = Dialog();
    if (!dialog)
        return;
    // A text box turns a page a click, and closes at the click on its last.
    int clicks = 1;
    std::string what = dialog->GetName().CStr();
    if (auto* box = static_cast<CGeneralTextBox*>(FindShownOfKind(dialog, CGeneralTextBox::ClassId()))) {
        TWindow* body = box->FindChild("popupbody");
        if (body && body->IsKindOf(TText::ClassId()))
            what = static_cast<TText*>(body)->GetText().CStr();
        // Rounds up to whole pages: 7 lines at 3 a page give (7 + 3 - 1) / 3 = 3 clicks, two to
        // turn pages and one to close. A box with no lines still takes one click.
        if (box->GetLinesPerPage() > 0)
            clicks = std::max(1, (box->GetLineCount() + box->GetLinesPerPage() - 1) / box->GetLinesPerPage());
    }
    const auto closePoint = [this, dialog]() -> std::optional<TPoint> {
        // A story's picture goes on at a click anywhere.
        if (FindShownOfKind(dialog, CSplashWindow::ClassId()))
            return kStoryClick;
        return TSceneSolver::DialogClosePoint(*dialog);
    };
    std::optional<TPoint> close = closePoint();
    // A window that a story's end opens leads on by itself, a few frames
    // later.
    for (int pass = 0; !close && pass < kLeadOnPasses && Dialog() == dialog; ++pass) {
        Passes(1);
        close = closePoint();
    }
    // The window went on by itself, so there is nothing to click, and its words are not added to
    // mClosedDialogs.
    if (Dialog() != dialog)
        return;
    ASSERT_TRUE(close.has_value()) << "the dialog \"" << what << "\" offers no button to close it";
    // Told while the words are still on the screen, before the first click on them.
    AtMoment(EMoment::WordsOpen, what);
    mClosedDialogs.push_back(what);
    // A story's picture takes a click for each of its lines, once the line
    // has been read. (The words that follow it may take its dialog's place
    // in memory: the picture is told by its own.)
    if (const auto* story = static_cast<const CSplashWindow*>(FindShownOfKind(dialog, CSplashWindow::ClassId()))) {
        // Copied before the clicks, as the window that owns the name may be gone after one of
        // them.
        const std::string picture = story->GetItem().CStr();
        const auto showing = [&] {
            const auto* shown = Dialog() == dialog ? FindShownOfKind(dialog, CSplashWindow::ClassId()) : nullptr;
            return shown && static_cast<const CSplashWindow*>(shown)->GetItem().CStr() == picture;
        };
        for (int click = 0; click < kStoryClicks && showing(); ++click) {
            Click(close->x, close->y);
            for (int pass = 0; pass < kStoryClickPasses && showing(); ++pass)
                Passes(1);
        }
        EXPECT_FALSE(showing()) << "the story \"" << picture << "\" did not end at its clicks";
        return;
    }
    for (int click = 0; click < clicks; ++click)
        Click(close->x, close->y);
    // A dialog may take a few frames to go.
    for (int pass = 0; pass < 30 && Dialog() == dialog; ++pass)
        Passes(1);
    // A dialog that outlasts the wait is no failure here: CloseDialogs meets it again and gives up
    // after a number of tries.
    if (Dialog() != dialog)
        WordsRead();
}

void WalkthroughDriver::CloseDialogs()
{
    for (int closed = 0; Dialog(); ++closed) {
        // Eight closes are allowed; the failure comes if a dialog is still there after the eighth.
        // The message names the last four texts, and taking the smaller of 4 and the list's size
        // keeps the unsigned start index from wrapping when there are fewer.
        if (closed == kDialogsInARow) {
            std::string last;
            for (size_t i = mClosedDialogs.size() - std::min<size_t>(mClosedDialogs.size(), 4);
                 i < mClosedDialogs.size(); ++i)
                last += "\n  " + mClosedDialogs[i];
            FAIL() << kDialogsInARow << " dialogs in a row over screen " << mScreen << ", the last:" << last;
        }
        CloseTopDialog();
        if (::testing::Test::HasFatalFailure())
            return;
        Passes(2);
    }
}

// Counts passes in a row with no dialog up and no item in flight; either one sets the count back
// to 0, so 30 quiet passes must follow the last of them. Without a scenario, as on a map, nothing
// counts as flying. The limit of 3000 turns stops a screen that keeps moving.
void WalkthroughDriver::Settle()
{
    for (int quiet = 0, passes = 0; quiet < kQuietPasses && Running(); ++passes) {
        ASSERT_LT(passes, 3000) << "screen " << mScreen << " never settled";
        if (Dialog()) {
            CloseDialogs();
            if (::testing::Test::HasFatalFailure())
                return;
            quiet = 0;
            continue;
        }
        const CGameScenario* scenario = Scenario();
        const bool flying = scenario && std::any_of(scenario->mItems.begin(), scenario->mItems.end(),
                                                    [](const auto& item) { return item->flying; });
        quiet = flying ? 0 : quiet + 1;
        Passes(1);
    }
}

// Closes dialogs while it waits, because their last words may be what leads on. The starting
// screen is kept in a local, as the wait has to compare with the screen it began on.
void WalkthroughDriver::AwaitScreenChange(uint32_t budgetMs)
{
    const int32_t from = mScreen;
    ASSERT_TRUE(Until(
        "a change from screen " + std::to_string(from),
        [this, from] {
            if (Dialog())
                CloseDialogs();
            return CGameMain::GetInstance() && CGameMain::GetInstance()->GetActualScreen() != from;
        },
        budgetMs));
    CloseDialogs();
    FollowScreenChange();
}

// For a move that comes to the given screen first and is then led on. The first screen followed
// must be that one; if its words already led further, mScreen has moved on and there is nothing
// left to wait for.
void WalkthroughDriver::AwaitChangeOfScreenComeBackTo(int32_t screen)
{
    ASSERT_FALSE(mFollowed.empty()) << "no screen came after the move";
    ASSERT_EQ(mFollowed.front(), screen);
    if (mScreen == screen)
        AwaitScreenChange();
}

// Loops until mScreen and the game's screen agree, listing the screens passed in mFollowed. If the
// words on screen B lead on to C while B settles, the list holds B and C, and the arrival is told
// for C alone.
void WalkthroughDriver::FollowScreenChange()
{
    // A screen's first words may lead on to another screen as they close.
    mFollowed.clear();
    for (;;) {
        CGameMain* game = Running() ? CGameMain::GetInstance() : nullptr;
        if (!game || game->GetActualScreen() == mScreen || ::testing::Test::HasFatalFailure())
            return;
        // Set before Settle, so that a screen change while settling is seen as a new one and sends
        // the loop round again.
        mScreen = game->GetActualScreen();
        mFollowed.push_back(mScreen);
        Settle();
        if (::testing::Test::HasFatalFailure() || game->GetActualScreen() != mScreen)
            continue;
        AtMoment(EMoment::Arrival, "");
        // The game resumes at scenes only: a save on a map names the scene
        // before it.
        if (mResumeAtScreenChanges && FindShownOfKind(ScreenModal(), CSceneWindow::ClassId()))
            SaveAndResume();
    }
}

// Compares the game before its close with the game after its resume. Three parts change for good
// reason around the close, so their entries are replaced first on one or both sides; the rest must
// be the same.
void WalkthroughDriver::SaveAndResume()
{
    GameStateSnapshot before = GameStateSnapshot::Take();
    Screenshot("screen_" + std::to_string(mScreen));
    mSaveFile = CurrentSaveFile();
    ASSERT_TRUE(CloseRun());
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>()) << "before the resume at screen " << mScreen;
    const SavedGame saved = SavedGameOnDisk();
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(saved.screen, mScreen) << "the close saved another screen to resume at";
    // The screen's windows store their progress keys as the close takes
    // them down, and take back the offers they made in the mini-game bar,
    // which they make anew when the screen opens again: those are compared
    // as the close saved them and as the new run read them back.
    const GameStateSnapshot kept = GameStateSnapshot::Of(saved);
    before.TakeEntriesFrom(kept, "key ");
    before.TakeEntriesFrom(kept, "mini-inventory ");

    StartRun();
    ReachMainMenu();
    // Taken on the main menu, before the screen opens, so it shows what the new run read from disk
    // and not what the windows have since added.
    const GameStateSnapshot readBack = GameStateSnapshot::Take();
    ResumeAt(mScreen);
    if (::testing::Test::HasFatalFailure())
        return;
    ++mResumes;
    GameStateSnapshot after = GameStateSnapshot::Take();
    after.TakeEntriesFrom(readBack, "mini-inventory ");
    // A skip's charge runs on by itself once its screen is back (its own
    // test follows it across the close): it is compared as read back.
    after.TakeEntriesFrom(readBack, "key " + std::string(ProgressKey::Skip_charges));
    EXPECT_TRUE(after == before) << "the game resumed at screen " << mScreen << " differs from the one saved:\n"
                                 << before.Diff(after);
    Settle();
}

// Makes one find and answers whether there was something to click. The click's moment of flight is
// told after the first pass and 69 more follow, which makes 70 in all. The screen may change at
// the end, so a caller should not go on using the scenario it had before.
bool WalkthroughDriver::Pick()
{
    CGameScenario* scenario = Scenario();
    const std::optional<TSolverClick> click = scenario ? TSceneSolver(*scenario).NextClick() : std::nullopt;
    if (!click)
        return false;
    Click(click->point.x, click->point.y);
    Passes(1);
    AtMoment(EMoment::Flight, "");
    Passes(kPauseAfterClick - 1);
    CloseDialogs();
    FollowScreenChange();
    return true;
}

void WalkthroughDriver::PlayHuntToItsWayOn()
{
    PlayHunt();
    if (!::testing::Test::HasFatalFailure())
        AwaitScreenChange();
}

// Plays until the whole list is found, or stops earlier once the found count reaches the given
// number; a negative number asks for the whole list. The hunt must stay on its screen.
void WalkthroughDriver::PlayHunt(int32_t found)
{
    const int32_t screen = mScreen;
    for (int turn = 0; !::testing::Test::HasFatalFailure(); ++turn) {
        CGameScenario* scenario = Scenario();
        ASSERT_NE(scenario, nullptr) << "no scene on screen " << mScreen;
        ASSERT_EQ(mScreen, screen) << "the hunt of screen " << screen << " left it";
        // Made anew each turn from the scenario fetched above, since a find and the dialogs after
        // it change the scene.
        TSceneSolver solver(*scenario);
        if (solver.AllFound() || (found >= 0 && solver.FoundCount() >= found))
            return;
        // Allows four turns for each item to be found, so 12 items give at most 48 turns before
        // the hunt is called endless.
        ASSERT_LT(turn, 4 * solver.FindableCount()) << "the hunt of scene " << scenario->mId << " does not end";
        if (Pick())
            continue;
        // Found entries take their time to leave the page.
        for (int pass = 0; pass < kPageRefillPasses && !solver.NextClick(); ++pass)
            Passes(1);
        if (solver.NextClick())
            continue;
        const std::vector<TString> listed = solver.ListedNames();
        if (listed.empty())
            FAIL() << "no item left on the list of scene " << scenario->mId << ", yet " << solver.FoundCount() << " of "
                   << solver.FindableCount() << " found";
        FAIL() << "no clickable point for item " << listed.front().CStr() << " of scene " << scenario->mId;
    }
}

// Does not scroll: the item must lie in the bar's first slots, and the scene must let items be
// used. If two carried items share the name, the later slot is taken, as the search runs to the
// end.
void WalkthroughDriver::TakeInHand(const std::string& item)
{
    CGameMain* game = CGameMain::GetInstance();
    CGameScenario* scenario = Scenario();
    ASSERT_NE(scenario, nullptr) << "no scene on screen " << mScreen;
    ASSERT_TRUE(game->IsInventoryUsed()) << "scene " << scenario->mId
                                         << " takes no item in hand: its table sets no \"inventoryuse\"";
    int32_t slot = -1;
    for (size_t i = 0; const CGameItem* carried = game->GetInventoryItem(i); ++i)
        if (carried->name == TString(item.c_str()))
            slot = int32_t(i);
    ASSERT_GE(slot, 0) << "the inventory holds no " << item;
    ASSERT_LT(slot, CInventoryWindow::kShownItems) << item << " lies past the inventory bar's slots";
    TWindow* bar = ShownWindow("InventoryWindow");
    ASSERT_NE(bar, nullptr);
    const TPoint origin(bar->GetScreenRect().left, bar->GetScreenRect().top);
    const TPoint slotPoint = TSceneSolver::BarSlotPoint(origin, slot);
    Click(slotPoint.x, slotPoint.y);
    const CGameItem* held = game->GetSelectedInventoryItem();
    ASSERT_TRUE(held && held->name == TString(item.c_str())) << item << " was not taken in hand";
}

// Finds the target and takes the item in hand, but leaves the click to the caller, who can look at
// the scene in between. The target is found first, so a missing place fails before the bar is
// touched. An empty result comes with a failure already recorded.
std::optional<TPoint> WalkthroughDriver::AimItemAt(const std::string& item, const std::string& place)
{
    CGameScenario* scenario = Scenario();
    EXPECT_NE(scenario, nullptr) << "no scene on screen " << mScreen;
    if (!scenario)
        return std::nullopt;
    // A place of the name, else an open box item that takes the item.
    const TSceneSolver solver(*scenario);
    std::optional<TPoint> target = solver.PlacePoint(place.c_str());
    if (!target)
        target = solver.BoxPoint(place.c_str());
    EXPECT_TRUE(target.has_value()) << "no place or open box " << place << " in scene " << scenario->mId;
    if (!target)
        return std::nullopt;
    TakeInHand(item);
    if (::testing::Test::HasFatalFailure())
        return std::nullopt;
    return target;
}

// After the click it waits out the player's pause before closing dialogs, so that words the item
// brings up have time to open.
void WalkthroughDriver::UseItemOn(const std::string& item, const std::string& place)
{
    const std::optional<TPoint> target = AimItemAt(item, place);
    ASSERT_TRUE(target.has_value());
    Click(target->x, target->y);
    Passes(kPauseAfterClick);
    CloseDialogs();
    FollowScreenChange();
}

// Goes to a screen through the map its table row names: the chapter map must already be shown,
// while the travel map is opened when needed. The second screen is for places whose first words
// lead on before the wait sees the first one.
void WalkthroughDriver::Travel(int32_t screen, int32_t orLeadsOnTo)
{
    const TScreenRow* entry = FindScreenRow(screen);
    ASSERT_TRUE(entry && entry->place.map != TScreenMap::None) << "no map has a place for screen " << screen;
    const TScreenPlace& place = entry->place;
    TWindow* map = nullptr;
    if (place.map == TScreenMap::Chapter) {
        map = ShownWindowOfKind(CGameMaps::ClassId());
        ASSERT_NE(map, nullptr) << "screen " << screen << " is entered from the chapter map, which is not shown";
    } else {
        // On a map screen the map is there already.
        if (!ShownWindow("Mapholder")) {
            ClickMenuButton("OpenMap");
            ASSERT_TRUE(Until("the travel map", [this] { return ShownWindow("Mapholder") != nullptr; }));
        }
        map = ShownWindow("Mapholder");
    }
    // A place the map draws as a window, or a fixed area of its picture.
    TPoint point = CentreOf(place.area);
    if (!place.HasArea()) {
        TWindow* window = map->FindChild(place.window);
        ASSERT_NE(window, nullptr) << "the map shows no place " << place.window << " for screen " << screen;
        point = CentreOf(window->GetScreenRect());
    }
    // A map shows a place's picture only while the pointer is over it.
    MoveMouse(point.x, point.y);
    Click(point.x, point.y);
    WaitForScreen(screen, orLeadsOnTo);
    FollowScreenChange();
}

void WalkthroughDriver::EnterPlace(const std::string& place)
{
    CGameScenario* scenario = Scenario();
    ASSERT_NE(scenario, nullptr) << "no scene on screen " << mScreen;
    // A place of the name, else an open box item that takes the item.
    const TSceneSolver solver(*scenario);
    std::optional<TPoint> target = solver.PlacePoint(place.c_str());
    if (!target)
        target = solver.BoxPoint(place.c_str());
    ASSERT_TRUE(target.has_value()) << "no place or open box " << place << " in scene " << scenario->mId;
    // Kept in a local because the way on is known by the game's screen no longer being this one; a
    // change to whichever other screen counts.
    const int32_t from = mScreen;
    // The pointer comes to the place before it clicks, as a hand does.
    MoveMouse(target->x, target->y);
    Passes(2);
    Click(target->x, target->y);
    ASSERT_TRUE(Until("the way through place " + place + " of screen " + std::to_string(from),
                      [&] { return CGameMain::GetInstance()->GetActualScreen() != from && ScreenModal(); }));
    FollowScreenChange();
}

bool WalkthroughDriver::SolvePuzzle(IPuzzlePlayer& puzzle)
{
    bool solved = false;
    {
        // The inner block ends the count before the dialogs below are closed, so their clicks are
        // not taken for clicks of the puzzle, and it does so whichever way the player returns.
        TPuzzleUnderWay underWay(mPuzzleClicks);
        solved = puzzle.Solve(*this);
    }
    EXPECT_TRUE(solved) << "the puzzle of screen " << mScreen << " was not solved";
    // What the puzzle won is handed over now; the puzzle's end as it shows,
    // its words over it, is kept for a look.
    if (solved) {
        Passes(2);
        Screenshot("screen_" + std::to_string(mScreen) + "_solved");
        AtMoment(EMoment::Flight, "");
    }
    // Done after a failed puzzle too, so that mScreen still follows the game when the caller gets
    // false.
    CloseDialogs();
    FollowScreenChange();
    return solved;
}
