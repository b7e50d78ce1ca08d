/*
 * Plays a history of player actions, kills and changes to the folder against the profile manager,
 * and checks at every start that games are kept, given to their own players and told about.
 * StepsOfBytes turns bytes into steps, and Play hands them to Step, which acts in the running
 * program or closes it and alters the files. Start copies the folder before it creates the
 * manager, and CheckStart and CheckTold then hold the result against what earlier steps recorded.
 * Those records go by game mark and file name, so a step must update them as it acts. An empty
 * string means nothing is broken; the first other answer ends the play.
 */
#include "tests/game/shell/support/PlayerHistory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/runtime/GameState.h"
#include "core/settings/Prefs.h"
#include "game/shell/PlayerFileName.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "host/system/FakeFileSystem.h"
#include "tests/core/support/FolderFiles.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;

// ShowStep indexes this by kind, so the names stand in the order of EKind. The assertion below
// catches a missing name, but not two in the wrong order.
const char* const kKindNames[] = {"a new player",
                                  "a player chosen",
                                  "a save",
                                  "a delete",
                                  "a game copied",
                                  "another home's game",
                                  "an earlier layout's game",
                                  "the list removed",
                                  "the list's copy removed",
                                  "the players' memory removed",
                                  "the list damaged",
                                  "a player twinned in the list",
                                  "a list of before put back",
                                  "a start",
                                  "a kill and a start"};
static_assert(std::size(kKindNames) == size_t(THistoryStep::EKind::Count));

// Gives nothing for bytes that do not decode. The checks pass over such a file, so only a whole
// game is protected by them.
std::optional<::SavedGame> GameOf(const std::string& bytes)
{
    ::SavedGame game;
    TString error;
    if (!DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), game, error))
        return std::nullopt;
    return game;
}

struct TListed {
    std::string name, file, mark;
};

// The texts are copied out in list order. A player with no file or no mark set gets an empty
// string for it, which the checks treat as not known.
std::vector<TListed> Listed(CProfileManager& profiles)
{
    std::vector<TListed> players;
    for (int32_t user = 0; user < profiles.GetNumUsers(); ++user)
        players.push_back({profiles.GetUserName(user).CStr(),
                           profiles.GetPrefs().GetUserString("SaveFileName", "", user).CStr(),
                           profiles.GetPrefs().GetUserString("GameMark", "", user).CStr()});
    return players;
}

// Whether the text tells the file or name, as a whole word.
bool Tells(const std::string& text, const std::string& word)
{
    // Bytes with the high bit set count as letters, so a name that ends before a UTF-8 letter is
    // not taken for the whole word: "Zo" is not told by "Zo\xC3\xAB".
    const auto isWordByte = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80);
    };
    // A match inside a longer word does not end the search. In "Adam, Ada" the word "Ada" fails at
    // 0, because an m follows, and is found at 6.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !isWordByte(text[at - 1])) && (end == text.size() || !isWordByte(text[end])))
            return true;
    }
    return false;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

std::string ShowStep(const THistoryStep& step)
{
    std::string shown = kKindNames[size_t(step.kind)];
    shown += " (" + std::to_string(step.which) + ")";
    // killAfter is one more than the number of changes let through, since 0 means no kill. The
    // comparison relies on the four steps played in the program coming first in EKind; the other
    // kinds pay killAfter no heed.
    if (step.killAfter > 0 && step.kind <= THistoryStep::EKind::Delete)
        shown += ", killed after " + std::to_string(step.killAfter - 1) + " changes";
    return shown;
}

std::vector<THistoryStep> StepsOfBytes(const uint8_t* data, size_t size)
{
    std::vector<THistoryStep> steps;
    // Three bytes make a step, and one or two left over at the end are dropped.
    for (size_t at = 0; at + 3 <= size; at += 3) {
        THistoryStep step;
        // The remainder turns any byte into a real kind: with 15 kinds, 17 becomes 2, a save.
        step.kind = THistoryStep::EKind(data[at] % uint8_t(THistoryStep::EKind::Count));
        step.which = data[at + 1];
        // Bytes below 200 mean no kill, so most steps run to their end. 200 gives 1, a kill before
        // the first change, and 255 gives 56, a kill after 55 changes.
        step.killAfter = data[at + 2] < 200 ? 0 : uint8_t(data[at + 2] - 199);
        steps.push_back(step);
    }
    return steps;
}

// The names are chosen to collide or to be hard to put in a file name: three differ only in case,
// two are not ASCII and one is 16 letters long. The list is static, so the reference handed out
// stays good.
const std::vector<std::string>& TPlayerHistory::Names()
{
    static const std::vector<std::string> names = {
        "Ada", "ada", "ADA", "Bo", "Zo\xC3\xAB", "\xE5\xB1\xB1\xE7\x94\xB0", "Abcdefghijklmnop", "Cy"};
    return names;
}

// The folder is set to hold no files, so that nothing from an earlier history counts in this one.
TPlayerHistory::TPlayerHistory(const std::string& folder, TFakeFileSystem& files) : mFolder(folder), mFiles(files)
{
    RestoreFolder(mFolder, {});
}

// The manager is one global instance, so it must be gone before the next history creates its own.
// Closing as a kill saves nothing on the way out.
TPlayerHistory::~TPlayerHistory() { Close(true); }

std::string TPlayerHistory::Play(const std::vector<THistoryStep>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string broken = Step(steps[i]);
        if (!broken.empty())
            return "step " + std::to_string(i) + ", " + ShowStep(steps[i]) + ": " + broken;
    }
    // The last step may have changed the folder or killed the program without a start after it, so
    // one more start checks what it left.
    const std::string broken = Start();
    return broken.empty() ? "" : "the last start: " + broken;
}

// Only steps that start the program can report something broken; the rest give an empty string.
// Each kind uses step.which in its own way, as a remainder of however many names, users, games or
// lists there are. A player's step that finds the program closed is spent on starting it.
std::string TPlayerHistory::Step(const THistoryStep& step)
{
    using EKind = THistoryStep::EKind;
    const std::string name = Names()[step.which % Names().size()];
    const std::string prefs = mFolder + "/prefs.dat", copy = prefs + ".backup";
    switch (step.kind) {
    case EKind::NewPlayer:
    case EKind::Choose:
    case EKind::Save:
    case EKind::Delete: {
        // The program runs first: the player's steps are played in it.
        if (!mRunning)
            return Start();
        // The player's step may write, so the next start is no longer the second in a row and may
        // write and tell again.
        mStartedLast = false;
        CProfileManager& profiles = *CProfileManager::GetInstance();
        if (step.killAfter > 0)
            mFiles.StopAfterChanges(step.killAfter - 1);
        if (step.kind == EKind::NewPlayer) {
            // The new-player page takes no name in use.
            if (!profiles.IsNameInUse(name.c_str()))
                profiles.CreateNewUser(name.c_str());
        } else if (step.kind == EKind::Choose) {
            if (profiles.GetNumUsers() > 0)
                profiles.SetCurrentUser(step.which % profiles.GetNumUsers());
        } else if (step.kind == EKind::Save) {
            // The counter gives each save a value of its own, so two saves do not hold the same
            // bytes and a changed or exchanged game shows in the comparisons.
            TGameState::GetInstance()->SetState("StartingLetter", std::to_string(++mCounter).c_str());
            profiles.SaveCurrentUserGame();
            // User and mark are read after the save, which may be what gives the player a mark. A
            // save that was to be killed is not recorded, since its file may not have been
            // written.
            const int32_t current = profiles.GetCurrentUser();
            const std::string mark = profiles.GetPrefs().GetUserString("GameMark", "", current).CStr();
            if (step.killAfter == 0 && current >= 0 && !mark.empty())
                mSavedTo[mark] = profiles.GetPrefs().GetUserString("SaveFileName", "", current).CStr();
        } else if (const int32_t current = profiles.GetCurrentUser(); current >= 0) {
            // The mark is read before the delete, while the player is still in the list.
            const std::string mark = profiles.GetPrefs().GetUserString("GameMark", "", current).CStr();
            // A player who never saved has no mark yet to tell them by.
            if (!mark.empty()) {
                // Asking and deleting are recorded apart. Once asked, a start may finish the
                // delete and remove the file; only a delete with no kill counts as done at once. A
                // killed one is moved to mDeleted by CheckStart when the player is no longer
                // listed.
                mDeleteAsked.insert(mark);
                mDeleteForgotten.erase(mark);
            }
            // An earlier layout's game has no mark: its file tells it.
            mDeleteAskedFiles.insert(profiles.GetPrefs().GetUserString("SaveFileName", "", current).CStr());
            profiles.DeleteUser(0);
            if (step.killAfter == 0 && !mark.empty())
                mDeleted.insert(mark);
        }
        if (step.killAfter > 0) {
            // The fault is cleared first, and Close then makes the folder read-only while the
            // manager goes, so what the kill cut short is not finished on the way out.
            mFiles.ClearFaults();
            Close(true);
        } else {
            KeepList();
        }
        return "";
    }
    case EKind::Start:
        return Start();
    case EKind::Kill:
        // Once this has closed the program, the tidy close at the head of Start finds nothing
        // running and saves nothing.
        Close(true);
        return Start();
    default:
        break;
    }
    // The player changes the folder between runs.
    Close(false);
    // The folder is about to change, so the next start may have something to repair or to tell.
    mStartedLast = false;
    const std::string number = std::to_string(++mCounter);
    switch (step.kind) {
    case EKind::CopyGame: {
        // Only whole games under a player's file name are copied. The copy's file is named for the
        // step's name, which need not be the owner's, while the owner and mark inside stay as they
        // were.
        std::vector<std::string> games;
        for (const auto& [file, bytes] : FolderFiles(mFolder))
            if (PlayerNameOfFile(file.c_str()).Length() > 0 && GameOf(bytes))
                games.push_back(file);
        if (!games.empty())
            fs::copy_file(mFolder + "/" + games[step.which % games.size()],
                          mFolder + "/" + PlayerFileName(name.c_str(), 7000 + mCounter).CStr(),
                          fs::copy_options::overwrite_existing);
        break;
    }
    case EKind::ForeignGame:
        // Once this home remembers its marks, the game is known as another's.
        if (fs::exists(mFolder + "/players.memory"))
            mForeign.insert("another home's " + number);
        // One counter numbers both the file and the mark, so each such game is new: counter 5
        // gives file number 8005 and mark "another home's 5".
        WriteGame(PlayerFileName(name.c_str(), 8000 + mCounter).CStr(), name, "another home's " + number, true);
        break;
    case EKind::EarlierGame:
        // With no owner in the file, its name alone tells whose game it is, and CheckStart judges
        // it by that.
        WriteGame(PlayerFileName(name.c_str(), 9000 + mCounter).CStr(), name, "", false);
        break;
    case EKind::RemoveList:
        fs::remove(prefs);
        break;
    case EKind::RemoveCopy:
        fs::remove(copy);
        break;
    case EKind::RemoveMemory:
        // What only the memory kept is forgotten with it: a copy of a
        // deleted player's game, or another home's, may make a player again,
        // and what was told may be told again.
        if (fs::remove(mFolder + "/players.memory")) {
            // The marks asked for stay in mDeleteAsked, since a start may still finish those
            // deletes. Listing them as forgotten keeps CheckStart from putting them back in
            // mDeleted.
            mDeleteForgotten.insert(mDeleteAsked.begin(), mDeleteAsked.end());
            mDeleted.clear();
            mForeign.clear();
            mToldFiles.clear();
            mToldWithout.clear();
        }
        break;
    case EKind::DamageList:
        if (fs::exists(prefs))
            fs::resize_file(prefs, fs::file_size(prefs) / 2);
        break;
    case EKind::TwinList: {
        TPrefs store(true);
        const int count = store.GetNumUsers();
        // An empty list has nobody to twin, and the remainder below would divide by zero; a full
        // list has no room for one more.
        if (count == 0 || count >= CProfileManager::kMaxPlayers)
            break;
        // The twin on the same file, or on another player's.
        const int twin = step.which % count, fileOf = step.which & 0x80 ? (twin + 1) % count : twin;
        store.SetUserString("name", store.GetUserString("name", "", twin), count, false);
        store.SetUserString("SaveFileName", store.GetUserString("SaveFileName", "", fileOf), count, false);
        store.SetUserString("GameMark", store.GetUserString("GameMark", "", twin), count, false);
        store.Save();
        break;
    }
    case EKind::PutBackList:
        if (!mLists.empty()) {
            // List and copy go back as the pair they were, while the games stay as they are now,
            // so the list may lead to files that are gone.
            const auto& [list, listCopy] = mLists[step.which % mLists.size()];
            WriteFile(prefs, list);
            WriteFile(copy, listCopy);
        }
        break;
    default:
        break;
    }
    return "";
}

// Writes the game straight to the folder, past the profile manager, which first meets it at the
// next start. The mark is used only when there is an owner to hold it.
void TPlayerHistory::WriteGame(const std::string& file, const std::string& owner, const std::string& mark,
                               bool withOwner)
{
    ::SavedGame game;
    game.keys.emplace_back("StartingLetter", std::to_string(mCounter).c_str());
    // The layout that holds the owner holds the charge too.
    game.hintCharge = 1.0f;
    if (withOwner)
        game.owner = SavedGameOwner{owner.c_str(), mark.c_str()};
    const std::vector<uint8_t> bytes = EncodeSavedGame(game);
    WriteFile(mFolder + "/" + file, std::string(bytes.begin(), bytes.end()));
}

void TPlayerHistory::KeepList()
{
    const std::pair<std::string, std::string> list = {FileContents(mFolder + "/prefs.dat"),
                                                      FileContents(mFolder + "/prefs.dat.backup")};
    // A list equal to the last one kept is not added again, so steps that change nothing do not
    // push older lists out of the eight.
    if (list.first.empty() || (!mLists.empty() && mLists.back() == list))
        return;
    mLists.push_back(list);
    if (mLists.size() > 8)
        mLists.erase(mLists.begin());
}

void TPlayerHistory::Close(bool killed)
{
    if (!mRunning)
        return;
    // Destroying the manager may write, so the folder is read-only just for that moment and
    // writable again for the steps that follow.
    if (killed) {
        // A kill writes nothing more.
        mFiles.SetReadOnly(mFolder, true);
        DestroyProfileManager();
        mFiles.SetReadOnly(mFolder, false);
    } else {
        CProfileManager::GetInstance()->SaveCurrentUserGame();
        DestroyProfileManager();
    }
    mRunning = false;
}

std::string TPlayerHistory::Start()
{
    Close(false);
    const bool again = mStartedLast;
    // The copy is taken after the close, so that the exit's own save is part of it, and before the
    // manager is created, so that whatever the start writes shows as a difference.
    const TFiles before = FolderFiles(mFolder);
    CreateProfileManager();
    mRunning = true;
    ++mStarts;
    const std::string broken = CheckStart(before, again);
    mStartedLast = true;
    // The menu's player is chosen, and their game read.
    CProfileManager& profiles = *CProfileManager::GetInstance();
    // This comes after the checks, so what choosing a player writes is not laid to the start.
    if (profiles.GetCurrentUser() >= 0)
        profiles.SetCurrentUser(profiles.GetCurrentUser());
    KeepList();
    return broken;
}

// Takes the folder as it was before the start and looks at the list, the games and the records in
// turn, answering with the first rule broken. The loop over mDeleteAsked also changes the records,
// so deletes that this start finished bind the later ones.
std::string TPlayerHistory::CheckStart(const TFiles& before, bool again)
{
    CProfileManager& profiles = *CProfileManager::GetInstance();
    const TFiles after = FolderFiles(mFolder);
    const std::vector<TListed> players = Listed(profiles);
    std::set<std::string> names, files, marks;
    for (const TListed& player : players) {
        if (!names.insert(player.name).second)
            return "\"" + player.name + "\" is in the list twice";
        if (!player.file.empty() && !files.insert(player.file).second)
            return "two players are led to \"" + player.file + "\"";
        marks.insert(player.mark);
        // Empty marks are kept out of mDeleted, so a player who has no mark yet cannot match here.
        if (mDeleted.count(player.mark))
            return "the deleted player \"" + player.name + "\" is back";
        const auto file = after.find(player.file);
        if (file == after.end())
            continue;
        const std::optional<::SavedGame> game = GameOf(file->second);
        if (!game)
            continue;
        if (mForeign.count(player.mark) || (game->owner && mForeign.count(game->owner->gameMark.CStr())))
            return "\"" + player.name + "\" is given another home's game \"" + player.file + "\"";
        if (game->owner && mDeleted.count(game->owner->gameMark.CStr()))
            return "\"" + player.name + "\" is led to the deleted player's game \"" + player.file + "\"";
        // With an owner inside, the name must match exactly and the marks must agree unless one is
        // empty: "Ada" with mark m1 may not have Ada's game marked m2. Without an owner, the file
        // name decides.
        const bool theirs = game->owner ? game->owner->playerName == player.name.c_str() &&
                                              (player.mark.empty() || game->owner->gameMark.Length() == 0 ||
                                               game->owner->gameMark == player.mark.c_str())
                                        : IsPlayerFileNameOf(player.file.c_str(), player.name.c_str());
        if (!theirs)
            return "\"" + player.name + "\" is led to \"" + player.file + "\", which is not their game";
    }
    // With no list, no copy of it and no memory, nothing tells which of two
    // games of one name is the player's: neither is given. Copies of the
    // same bytes are one game, whichever of them is given.
    if (!before.count("prefs.dat") && !before.count("prefs.dat.backup") && !before.count("players.memory")) {
        // A set of contents counts equal copies once: three files of Ada's, two of them the same,
        // make two games.
        std::map<std::string, std::set<std::string>> gamesOfName;
        for (const auto& [file, bytes] : before)
            if (const std::optional<::SavedGame> game = GameOf(bytes); game && game->owner)
                gamesOfName[game->owner->playerName.CStr()].insert(bytes);
        for (const TListed& player : players) {
            const std::set<std::string>& games = gamesOfName[player.name];
            const auto file = before.find(player.file);
            if (games.size() > 1 && file != before.end() && games.count(file->second))
                return "\"" + player.name + "\" is led to \"" + player.file + "\", one of " +
                       std::to_string(games.size()) + " games of that name nothing tells apart";
        }
    }
    // A copy of a player's game carries their name and mark too: the one
    // their last save wrote, while it lies whole, is the one they go on with.
    for (const TListed& player : players) {
        const auto saved = mSavedTo.find(player.mark);
        if (player.mark.empty() || saved == mSavedTo.end() || saved->second == player.file)
            continue;
        // If that file is gone, damaged or now carries another mark, the player may go on with
        // another game of theirs.
        const auto file = after.find(saved->second);
        const std::optional<::SavedGame> game = file == after.end() ? std::nullopt : GameOf(file->second);
        if (game && game->owner && game->owner->gameMark == player.mark.c_str())
            return "\"" + player.name + "\" is led to \"" + player.file + "\", not to \"" + saved->second +
                   "\", the game they saved last";
    }
    for (const auto& [file, bytes] : before) {
        const std::optional<::SavedGame> game =
            PlayerNameOfFile(file.c_str()).Length() > 0 ? GameOf(bytes) : std::nullopt;
        if (!game)
            continue;
        const auto now = after.find(file);
        // A game whose delete was asked for may be gone, but if it is still there its bytes must
        // be unchanged.
        const bool deleteFinished =
            now == after.end() &&
            ((game->owner && mDeleteAsked.count(game->owner->gameMark.CStr())) || mDeleteAskedFiles.count(file));
        if (!deleteFinished && (now == after.end() || now->second != bytes))
            return "the whole game \"" + file + "\" was " + (now == after.end() ? "removed" : "changed");
    }
    // A delete asked for whose player is gone is done for good.
    for (const std::string& mark : mDeleteAsked)
        if (!marks.count(mark) && !mDeleteForgotten.count(mark))
            mDeleted.insert(mark);
    // The start before has already repaired and told what there was, so this one must leave every
    // file as it was and give no notice.
    if (again) {
        if (after != before)
            return "the second start in a row wrote a file";
        if (!profiles.GetNotices().empty())
            return "the second start in a row told \"" + std::string(profiles.GetNotices()[0].label.CStr()) + "\"";
    }
    return CheckTold(after);
}

// Checks both ways: what the notices say must be true, and each game without a player and each
// player without a file must be told. What an earlier start told is remembered and need not be
// told again.
std::string TPlayerHistory::CheckTold(const TFiles& after)
{
    CProfileManager& profiles = *CProfileManager::GetInstance();
    const std::vector<TListed> players = Listed(profiles);
    std::string told;
    // A long list names its first items and counts the rest (without the
    // words of the string table, the count alone ends the list).
    size_t toldAsMore = 0;
    for (const CProfileManager::TNotice& notice : profiles.GetNotices()) {
        told += std::string(notice.arg1.CStr()) + "\n" + notice.arg2.CStr() + "\n";
        for (const std::string list : {notice.arg1.CStr(), notice.arg2.CStr()}) {
            // A list ending in ", 3" adds 3 to the count of unnamed items. Only a tail of one to
            // three digits is taken for a count.
            const size_t last = list.rfind(", ");
            const std::string tail = last == std::string::npos ? "" : list.substr(last + 2);
            if (!tail.empty() && tail.size() < 4 && std::all_of(tail.begin(), tail.end(), [](char c) {
                    return std::isdigit(static_cast<unsigned char>(c));
                }))
                toldAsMore += std::stoul(tail);
        }
    }
    for (const CProfileManager::TNotice& notice : profiles.GetNotices()) {
        const std::string label = notice.label.CStr();
        // Games told as a player's others carry that player's name and mark.
        if (label == "notice_players_other_games") {
            for (const auto& [file, bytes] : after) {
                if (!Tells(notice.arg2.CStr(), file))
                    continue;
                const std::optional<::SavedGame> game = GameOf(bytes);
                const bool ofAPlayer =
                    game && game->owner && std::any_of(players.begin(), players.end(), [&](const TListed& player) {
                        return game->owner->playerName == player.name.c_str() &&
                               game->owner->gameMark == player.mark.c_str() && Tells(notice.arg1.CStr(), player.name);
                    });
                if (!ofAPlayer)
                    return "\"" + file + "\" is told as a player's other game, and is not";
            }
        }
        if (label == "notice_players_without_game") {
            for (const TListed& player : players)
                if (Tells(notice.arg1.CStr(), player.name) && after.count(player.file))
                    return "\"" + player.name + "\" is told to start anew, and has a game";
        }
    }
    for (const auto& entry : after) {
        // Not a structured binding: clang 14, which builds the fuzz harnesses, lets no lambda take one.
        const std::string& file = entry.first;
        const auto& bytes = entry.second;
        if (PlayerNameOfFile(file.c_str()).Length() == 0 || !GameOf(bytes) ||
            std::any_of(players.begin(), players.end(), [&](const TListed& player) { return player.file == file; }))
            continue;
        if (!Tells(told, file)) {
            // The bytes must match as well as the name: a different game under a file name told
            // before has to be told anew.
            if (mToldFiles.count(file) && mToldFiles.at(file) == bytes)
                continue;
            if (toldAsMore == 0)
                return "the kept game \"" + file + "\" is not told";
            // Each unnamed game uses up one of the counted items, so a count of 2 covers two of
            // them and a third is reported.
            --toldAsMore;
        }
        mToldFiles[file] = bytes;
    }
    for (const TListed& player : players) {
        if (after.count(player.file))
            continue;
        // The file is part of the key, so a player led later to another missing file must be told
        // again.
        const std::string without = player.name + "\n" + player.file;
        if (Tells(told, player.name))
            mToldWithout.insert(without);
        else if (!mToldWithout.count(without))
            return "\"" + player.name + "\", who starts anew, is not told";
    }
    return "";
}
