// The saved game: the exact bytes of a known state, the way back, the
// scenario records kept between saves with their help box marks, a save that
// fails half way or not at all (told to the player once), and files that
// break the layout (kept aside, the player told, a new game of their own).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "core/base/Log.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/GameState.h"
#include "core/settings/Prefs.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"
#include "game/shell/ScreenTable.h"
#include "host/system/FakeSingleInstance.h"
#include "tests/core/support/TestLog.h"
#include "tests/game/shell/support/ShellFixture.h"
#include "tests/support/FileContents.h"

namespace {

const std::string kGoldenPath = std::string(TW_SOURCE_DIR) + "/tests/fixtures/savedgame/golden.sav";
// The golden state as written before the file held its checksum.
const std::string kBeforeChecksumPath = std::string(TW_SOURCE_DIR) + "/tests/fixtures/savedgame/before_checksum.sav";

std::string Ints(std::initializer_list<int32_t> values)
{
    std::string bytes;
    for (int32_t value : values)
        for (int i = 0; i < 4; ++i)
            bytes += char(uint32_t(value) >> (8 * i));
    return bytes;
}

std::string FloatBytes(float value)
{
    int32_t word;
    std::memcpy(&word, &value, sizeof word);
    return Ints({word});
}

// A string as the file holds it: its byte count, then its bytes.
std::string Text(const std::string& text) { return Ints({int32_t(text.size())}) + text; }

// The mark every game of these tests is given (the host's GUID is fixed).
constexpr const char* kGameMark = "00112233445566778899aabbccddeeff";

// The owner section of Ann's game.
const std::string kAnnsOwner = Text("Ann") + Text(kGameMark);

// The golden file holds the layout as it was written before the file began
// with its letters and always ended with its help marks. A file written
// before the checksum holds the same sections between its letters and the
// marks, then the hint charge.
std::string BeforeTheChecksum(const std::string& golden, std::initializer_list<int32_t> marks = {0},
                              float charge = CGameMain::kFullHintCharge)
{
    return "TWS2" + golden + Ints(marks) + FloatBytes(charge);
}

// A layout behind the letters of a file with a checksum and the CRC-32 of
// the layout.
std::string Checksummed(const std::string& layout)
{
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(layout.data()), uInt(layout.size()));
    return "TWSC" + Ints({int32_t(uint32_t(crc))}) + layout;
}

// A file written once the checksum was, before the game named its owner.
std::string BeforeTheOwner(const std::string& golden, std::initializer_list<int32_t> marks = {0},
                           float charge = CGameMain::kFullHintCharge)
{
    return Checksummed(BeforeTheChecksum(golden, marks, charge));
}

// The file as the game writes it: the layout of the files before the owner
// under the letters of the owner, then the owner.
std::string AsWritten(const std::string& golden, std::initializer_list<int32_t> marks = {0},
                      float charge = CGameMain::kFullHintCharge, const std::string& owner = kAnnsOwner)
{
    return Checksummed("TWS3" + golden + Ints(marks) + FloatBytes(charge) + owner);
}

// A file written once the letters and the marks were, before the charge.
std::string BeforeTheCharge(const std::string& golden, std::initializer_list<int32_t> marks = {0})
{
    return "TWSG" + golden + Ints(marks);
}

class SavedGame : public ShellFixture {
protected:
    void SetUp() override
    {
        StartShell();
        host.Identity().SetGuid(
            TGuidBytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});
        Profiles().CreateNewUser("Ann");
    }

    std::string SaveFile() { return UserFile(Profiles().GetPrefs().GetUserString("SaveFileName", "", 0).CStr()); }
    std::string Saved() { return FileContents(SaveFile()); }
    void WriteSave(const std::string& bytes) { std::ofstream(SaveFile(), std::ios::binary) << bytes; }
    TGameState& State() { return *TGameState::GetInstance(); }

    static std::unique_ptr<CGameItem> Item(const char* name, int32_t state, int32_t inScene)
    {
        auto item = std::make_unique<CGameItem>();
        item->name = name;
        item->state = state;
        item->inScene = inScene;
        return item;
    }

    // A scenario of the id with items of the names, handed to the game; with
    // help, its help box not yet opened.
    CGameScenario& AddScenario(int32_t id, std::initializer_list<const char*> names, bool withHelp = false)
    {
        auto scenario = std::make_unique<CGameScenario>();
        scenario->mId = id;
        if (withHelp)
            scenario->mHelp = std::make_unique<CHelpBoxData>();
        for (const char* name : names)
            scenario->mItems.push_back(Item(name, 5, 1));
        CGameScenario& added = *scenario;
        Game().AddScenario(std::move(scenario));
        return added;
    }

    // The state that the golden file holds.
    void MakeGoldenState()
    {
        Profiles().ClearSavedKeys();
        Profiles().AddSavedKey("StartingLetter");
        Profiles().AddSavedKey("AirTempleDoor");
        State().SetState("StartingLetter", "1");
        State().SetState("AirTempleDoor", "");
        CGameScenario& scenario = AddScenario(10003, {"vase", "cup"});
        CGameItem& vase = *scenario.mItems[0];
        vase.inScene = 0;
        vase.picked = vase.flying = true;
        CGameItem& cup = *scenario.mItems[1];
        cup.state = 0;
        cup.notListed = true;
        scenario.mFoundCount = 1;
        scenario.mHuntTotal = 1;

        auto key = Item("key", 6, 0);
        key->text = "Brass key";
        key->x = 12.5f;
        key->y = -3.25f;
        key->spriteName = "key_70";
        key->layer = 2;
        key->effect = "moveInventory";
        key->bigSpriteName = "key_big";
        key->dialogText = "A key.";
        key->inventorySpriteName = "key_inv";
        Game().AppendInventoryItem(std::move(key));
        auto gear = Item("gear", 5, 0);
        gear->y = 640;
        gear->spriteName = "gear";
        gear->effect = "moveMiniInventory";
        gear->dialogText = "20004";
        gear->inventorySpriteName = "gear_inv";
        gear->notListed = true;
        gear->miniSlot = 20004;
        Game().AppendMiniInventoryItem(std::move(gear));
        // The resumed screen is none: the last one counts.
        Game().SetActualScreen(10003);
        Game().SetActualScreen(-1);
        Game().SetResumedActualScreenID(-1);
    }
};

TEST_F(SavedGame, AKnownStateWritesTheGoldenBytesAndReadsBack)
{
    MakeGoldenState();
    Profiles().WriteSavedGame(0);
    const std::string golden = FileContents(kGoldenPath);
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Saved(), AsWritten(golden));
    Profiles().WriteSavedGame(0);
    EXPECT_EQ(Saved(), AsWritten(golden));
    EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".tmp"));

    // Everything changed, then read back.
    State().SetState("StartingLetter", "0");
    State().SetState("AirTempleDoor", "open");
    Game().ClearInventory();
    Game().ClearMiniInventory();
    Game().AddInventoryItem("", "other", "", "", nullptr);
    Game().SetMapAvailable(false);
    Profiles().ReadSavedGame(0);
    EXPECT_TRUE(Game().IsMapAvailable());
    EXPECT_EQ(State().GetState("StartingLetter"), "1");
    EXPECT_EQ(State().GetState("AirTempleDoor"), "");
    EXPECT_EQ(Game().GetScenarioCount(), 0u);
    EXPECT_EQ(Game().GetActualScreen(), 10003);
    EXPECT_EQ(Game().GetResumedActualScreenID(), 10003);
    ASSERT_EQ(Game().GetInventoryCount(), 1u);
    const CGameItem& key = *Game().GetInventoryItem(0);
    EXPECT_EQ(key.name, "key");
    EXPECT_EQ(key.text, "Brass key");
    EXPECT_EQ(key.x, 12.5f);
    EXPECT_EQ(key.y, -3.25f);
    EXPECT_EQ(key.layer, 2);
    EXPECT_EQ(key.state, 6);
    EXPECT_EQ(key.effect, "moveInventory");
    EXPECT_EQ(key.dialogText, "A key.");
    EXPECT_EQ(key.inventorySpriteName, "key_inv");
    EXPECT_FALSE(key.notListed);
    EXPECT_EQ(key.owner, nullptr);
    ASSERT_EQ(Game().GetMiniInventoryCount(), 1u);
    EXPECT_EQ(Game().GetMiniInventoryItem(0)->miniSlot, 20004);
    EXPECT_TRUE(Game().GetMiniInventoryItem(0)->notListed);
    ASSERT_EQ(Profiles().GetScenarioRecords().size(), 1u);
    const ScenarioRecord& record = Profiles().GetScenarioRecords()[0];
    EXPECT_EQ(record.id, 10003);
    EXPECT_EQ(record.foundCount, 1);
    EXPECT_EQ(record.huntTotal, 1);
    ASSERT_EQ(record.items.size(), 2u);
    EXPECT_TRUE(record.items[0].picked && record.items[0].flying && !record.items[0].notListed);
    EXPECT_TRUE(record.items[1].notListed && !record.items[1].picked);

    // Writing what was read gives the same bytes (reading registered a new
    // game's keys: the two of the file again).
    Profiles().ClearSavedKeys();
    Profiles().AddSavedKey("StartingLetter");
    Profiles().AddSavedKey("AirTempleDoor");
    Profiles().WriteSavedGame(0);
    EXPECT_EQ(Saved(), AsWritten(golden));
}

// The help box opens once a game: its mark follows the screens, and a file
// written before the marks were always written reads as it always did.
TEST_F(SavedGame, TheHelpBoxMarkComesBackWithItsScenario)
{
    const std::string golden = FileContents(kGoldenPath);
    MakeGoldenState();
    Game().FindLoadedScenario(10003)->mHelp = std::make_unique<CHelpBoxData>();
    Profiles().WriteSavedGame(0);
    EXPECT_EQ(Saved(), AsWritten(golden)) << "a help box not yet opened changes nothing";
    Game().FindLoadedScenario(10003)->mHelp->shown = true;
    Profiles().WriteSavedGame(0);
    EXPECT_EQ(Saved(), AsWritten(golden)) << "a help box open, not yet read, changes nothing";
    Game().FindLoadedScenario(10003)->mHelp->read = true;
    Profiles().WriteSavedGame(0);
    EXPECT_EQ(Saved(), AsWritten(golden, {1, 10003}));

    const struct {
        const char* name;
        std::string bytes;
        bool read, shown;
    } cases[] = {
        {"marked", AsWritten(golden, {1, 10003}), true, true},
        {"marked, before the owner", BeforeTheOwner(golden, {1, 10003}), true, true},
        {"marked, before the checksum", BeforeTheChecksum(golden, {1, 10003}), true, true},
        {"marked, before the charge", BeforeTheCharge(golden, {1, 10003}), true, true},
        {"marked, before the letters", golden + Ints({1, 10003}), true, true},
        {"before the letters and the marks", golden, true, false},
        {"a mark of a scenario never saved", AsWritten(golden, {1, 10004}), true, false},
        {"marks with bytes after them", AsWritten(golden, {2, 10004, 10003}) + "xy", false, false},
        {"a stray byte pair", golden + "xy", false, false},
        {"negative mark count", AsWritten(golden, {-1}), false, false},
        {"cut in a mark", AsWritten(golden, {2, 10003}), false, false},
        {"cut in a mark, before the checksum", BeforeTheChecksum(golden, {2, 10003}), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLog log;
        WriteSave(c.bytes);
        Profiles().ReadSavedGame(0);
        EXPECT_EQ(log.MessagesWith("ERROR: ").empty(), c.read);
        CGameScenario& scenario = AddScenario(10003, {"vase", "cup"}, true);
        EXPECT_EQ(scenario.mHelp->shown, c.shown);
        EXPECT_EQ(scenario.mHelp->read, c.shown);
        EXPECT_EQ(scenario.mItems[0]->picked, c.read);
        std::filesystem::remove(SaveFile() + ".bad");
    }
}

// The hint meter stays as the player left it; a file written before the
// file kept it, or none at all, starts it full as a new game does, and a
// charge edited past either end is held to the meter.
TEST_F(SavedGame, TheHintChargeComesBackAsItWasLeft)
{
    const std::string golden = FileContents(kGoldenPath);
    MakeGoldenState();
    Game().SetHintCharge(37.5f);
    Profiles().WriteSavedGame(0);
    EXPECT_EQ(Saved(), AsWritten(golden, {0}, 37.5f));

    const struct {
        const char* name;
        std::string bytes;
        float charge;
    } cases[] = {
        {"as written", AsWritten(golden, {0}, 37.5f), 37.5f},
        {"before the owner", BeforeTheOwner(golden, {0}, 37.5f), 37.5f},
        {"before the checksum", BeforeTheChecksum(golden, {0}, 37.5f), 37.5f},
        {"empty", AsWritten(golden, {0}, 0.0f), 0.0f},
        {"before the charge", BeforeTheCharge(golden), CGameMain::kFullHintCharge},
        {"before the letters", golden, CGameMain::kFullHintCharge},
        {"overfilled", AsWritten(golden, {0}, 150.0f), CGameMain::kFullHintCharge},
        {"below empty", AsWritten(golden, {0}, -5.0f), 0.0f},
        {"no file", "", CGameMain::kFullHintCharge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SaveFile());
        if (!c.bytes.empty())
            WriteSave(c.bytes);
        Game().SetHintCharge(12.0f);
        Profiles().ReadSavedGame(0);
        EXPECT_EQ(Game().GetHintCharge(), c.charge);
    }
}

TEST(SavedGameFile, RecordsSharingAnIdWriteTheirHelpMarkOnce)
{
    // The marks are read into a set: one written per record would make the
    // file grow at each save and read back different.
    ::SavedGame game;
    for (int i = 0; i < 3; ++i) {
        ScenarioRecord record;
        record.id = 10003;
        record.helpShown = true;
        game.records.push_back(record);
    }
    const std::vector<uint8_t> bytes = EncodeSavedGame(game);
    const std::vector<uint8_t> oneMark = {1, 0, 0, 0, 0x13, 0x27, 0, 0};
    ASSERT_GE(bytes.size(), oneMark.size());
    EXPECT_TRUE(std::equal(oneMark.begin(), oneMark.end(), bytes.end() - 8));
    ::SavedGame again;
    TString error;
    ASSERT_TRUE(DecodeSavedGame(bytes.data(), bytes.size(), again, error));
    EXPECT_EQ(EncodeSavedGame(again), bytes);
}

TEST_F(SavedGame, ALoadedScenarioTakesItsRecordAsFarAsTheRecordGoes)
{
    MakeGoldenState();
    Profiles().WriteSavedGame(0);
    Profiles().ReadSavedGame(0);
    // The scene table changed since: a third item the record does not know.
    CGameScenario& scenario = AddScenario(10003, {"vase", "cup", "bell"});
    EXPECT_TRUE(scenario.mItems[0]->picked);
    EXPECT_EQ(scenario.mItems[0]->listFade, 101.0f);
    EXPECT_TRUE(scenario.mItems[1]->notListed);
    EXPECT_EQ(scenario.mItems[1]->state, 0);
    const CGameItem& bell = *scenario.mItems[2];
    EXPECT_EQ(bell.state, 5);
    EXPECT_EQ(bell.inScene, 1);
    EXPECT_FALSE(bell.picked);
    EXPECT_EQ(scenario.mFoundCount, 1);
    EXPECT_EQ(scenario.mHuntTotal, 1);
    // The item list was rebuilt from the states: the vase found, the bell
    // still asked for.
    ASSERT_EQ(scenario.mListEntries.size(), 2u);
    EXPECT_EQ(scenario.mListEntries[0].name, "bell");
    EXPECT_EQ(scenario.mListEntries[1].name, "vase");
    EXPECT_TRUE(scenario.mListEntries[1].found);
}

TEST_F(SavedGame, GatheringKeepsTheOrderAndTheUnloadedScenarios)
{
    AddScenario(10001, {"a"});
    AddScenario(10002, {"b"});
    Profiles().GatherScenarioStates();
    Game().DeleteScenario(10001);
    Game().DeleteScenario(10002);
    CGameScenario& second = AddScenario(10002, {"b", "c"});
    AddScenario(10005, {"e"});
    second.mFoundCount = 7;
    Profiles().GatherScenarioStates();
    const auto& records = Profiles().GetScenarioRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].id, 10001);
    EXPECT_EQ(records[0].items.size(), 1u);
    EXPECT_EQ(records[1].id, 10002);
    EXPECT_EQ(records[1].foundCount, 7);
    EXPECT_EQ(records[1].items.size(), 2u);
    EXPECT_EQ(records[2].id, 10005);
    EXPECT_EQ(Profiles().FindScenarioRecord(10005), 2);
    EXPECT_EQ(Profiles().FindScenarioRecord(10003), -1);
}

// A player without a saved game yet starts a new game of their own: nothing
// of the game in play (another player's) stays.
TEST_F(SavedGame, WithoutAFileThePlayerStartsANewGame)
{
    MakeGoldenState();
    State().SetState("StartingLetter", "7");
    Profiles().GatherScenarioStates();
    Profiles().ReadSavedGame(0);
    EXPECT_EQ(State().GetState("StartingLetter"), "0");
    EXPECT_EQ(Game().GetInventoryCount(), 0u);
    EXPECT_EQ(Game().GetMiniInventoryCount(), 0u);
    EXPECT_TRUE(Profiles().GetScenarioRecords().empty());
    EXPECT_EQ(Game().GetScenarioCount(), 0u);
    EXPECT_EQ(Game().GetActualScreen(), -1);
    EXPECT_EQ(Game().GetLastScreen(), -1);
    EXPECT_EQ(Game().GetResumedActualScreenID(), -1);
    EXPECT_TRUE(Profiles().GetNotices().empty());
}

TEST_F(SavedGame, ASaveStoppedBeforeTheRenameLeavesTheOldSave)
{
    MakeGoldenState();
    Profiles().WriteSavedGame(0);
    const std::string old = Saved();
    State().SetState("StartingLetter", "changed");
    host.Files().FailCall(EFileOp::Rename);
    Profiles().WriteSavedGame(0);
    EXPECT_EQ(Saved(), old);
    EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".tmp"));
}

// A saved game is read whole or not at all: a file that breaks the layout,
// ends early or goes on past its end is kept aside as "<file>.bad" with its
// bytes, the player starts a new game and is told once.
TEST_F(SavedGame, AFileIsReadWholeOrKeptAside)
{
    const std::string golden = FileContents(kGoldenPath);
    ASSERT_EQ(golden.size(), 325u);
    auto withInt = [&](size_t offset, int32_t value) {
        std::string bytes = golden;
        for (int i = 0; i < 4; ++i)
            bytes[offset + size_t(i)] = char(uint32_t(value) >> (8 * i));
        return bytes;
    };
    const std::string written = AsWritten(golden);
    // The layout, as a file written before the checksum holds it.
    const std::string layout = BeforeTheChecksum(golden);
    std::string otherChecksum = written;
    otherChecksum[4] = char(otherChecksum[4] ^ 1);
    const struct {
        const char* name;
        std::string bytes;
        bool read;
    } cases[] = {
        {"as written", written, true},
        {"without a mark", AsWritten(golden, {0}, CGameMain::kFullHintCharge, Text("Ann") + Text("")), true},
        {"before the owner", BeforeTheOwner(golden), true},
        {"before the checksum", layout, true},
        {"before the charge", BeforeTheCharge(golden), true},
        {"before the letters", golden, true},
        {"a checksum of other contents", otherChecksum, false},
        {"a checksum without its layout", Checksummed(""), false},
        {"a checksum of a layout cut short", Checksummed(layout.substr(0, 52)), false},
        {"cut in the checksum", written.substr(0, 6), false},
        {"cut behind the checksum", written.substr(0, 100), false},
        {"a byte after the checksummed end", written + "x", false},
        {"empty", "", false},
        {"the letters alone", "TWS3", false},
        {"the letters before the owner alone", "TWS2", false},
        {"the letters before the charge alone", "TWSG", false},
        {"the letters of the checksum alone", "TWSC", false},
        {"cut in a key", layout.substr(0, 14), false},
        {"cut where the keys end", layout.substr(0, 52), false},
        {"cut in an item", layout.substr(0, 204), false},
        {"cut before the screens", layout.substr(0, 321), false},
        {"cut before the help marks", layout.substr(0, 329), false},
        {"cut before the charge", layout.substr(0, 333), false},
        {"cut in the charge", layout.substr(0, 335), false},
        {"cut in the player's name", written.substr(0, written.size() - 38), false},
        {"cut in the mark", written.substr(0, written.size() - 5), false},
        {"a name longer than the file",
         AsWritten(golden, {0}, CGameMain::kFullHintCharge, Ints({1000}) + "Ann" + Text(kGameMark)), false},
        {"a charge after the letters before it", BeforeTheCharge(golden) + FloatBytes(50), false},
        {"a charge that is no number", AsWritten(golden, {0}, std::nanf("")), false},
        {"an endless charge", AsWritten(golden, {0}, HUGE_VALF), false},
        {"before the letters, cut where the keys end", golden.substr(0, 48), false},
        {"before the letters, no second screen", golden.substr(0, 321), false},
        {"before the letters, half a screen", golden.substr(0, 319), false},
        {"bytes after the end", layout + "xyz", false},
        {"7,054 zero bytes", std::string(7054, '\0'), false},
        {"negative key count", withInt(0, -1), false},
        {"huge key count", withInt(0, 0x7FFFFFFF), false},
        {"string past the end", withInt(4, 100000), false},
        {"negative string length", withInt(4, -5), false},
        {"negative item state count", withInt(56, -2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SaveFile() + ".bad");
        // The start finds Ann's file as it is read.
        WriteSave(c.bytes);
        DestroyProfileManager();
        CreateProfileManager();
        TestLog log;
        Game().ClearInventory();
        Game().AddInventoryItem("", "another's", "", "", nullptr);
        State().SetState("StartingLetter", "another's");
        Profiles().ReadSavedGame(0);
        EXPECT_EQ(log.MessagesWith("ERROR: ").empty(), c.read);
        EXPECT_EQ(State().GetState("StartingLetter"), c.read ? "1" : "0");
        EXPECT_EQ(Game().GetInventoryCount(), c.read ? 1u : 0u);
        if (c.read) {
            EXPECT_EQ(Game().GetInventoryItem(0)->name, "key");
        }
        EXPECT_EQ(Game().GetActualScreen(), c.read ? 10003 : -1);
        EXPECT_EQ(Game().GetResumedActualScreenID(), c.read ? 10003 : -1);
        EXPECT_EQ(Profiles().GetScenarioRecords().size(), c.read ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(SaveFile()), c.read);
        EXPECT_EQ(std::filesystem::exists(SaveFile() + ".bad"), !c.read);
        if (c.read) {
            EXPECT_TRUE(Profiles().GetNotices().empty());
            continue;
        }
        EXPECT_EQ(FileContents(SaveFile() + ".bad"), c.bytes);
        ASSERT_EQ(Profiles().GetNotices().size(), 1u);
        EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_savedgame_damaged");
        EXPECT_EQ(Profiles().GetNotices()[0].arg1, "Ann");
        EXPECT_EQ(Profiles().GetNotices()[0].arg2, TString((SaveFile() + ".bad").c_str()));
        // The new game is saved under the player's own name; the kept file
        // stays as it was.
        Profiles().SaveCurrentUserGame();
        EXPECT_FALSE(Saved().empty());
        EXPECT_EQ(FileContents(SaveFile() + ".bad"), c.bytes);
    }
}

TEST(SavedGameFile, NoLengthShortOfTheWholeFileIsRead)
{
    const std::string golden = FileContents(kGoldenPath);
    for (const std::string& written :
         {AsWritten(golden, {1, 10003}), BeforeTheOwner(golden, {1, 10003}), BeforeTheChecksum(golden, {1, 10003})}) {
        ::SavedGame game;
        TString error;
        ASSERT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(written.data()), written.size(), game, error));
        for (size_t length = 0; length < written.size(); ++length)
            EXPECT_FALSE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(written.data()), length, game, error))
                << "cut at " << length << " of " << written.size();
    }
}

// A file the game wrote before the checksum reads as it was written, and the
// next save writes the same game with its checksum and its owner.
TEST_F(SavedGame, AFileWrittenBeforeTheChecksumReadsAndIsSavedWithIt)
{
    const std::string before = FileContents(kBeforeChecksumPath);
    ASSERT_EQ(before, BeforeTheChecksum(FileContents(kGoldenPath), {1, 10003}, 37.5f));
    WriteSave(before);
    Profiles().ReadSavedGame(0);
    EXPECT_EQ(State().GetState("StartingLetter"), "1");
    EXPECT_EQ(Game().GetHintCharge(), 37.5f);
    ASSERT_EQ(Profiles().GetScenarioRecords().size(), 1u);
    EXPECT_TRUE(Profiles().GetScenarioRecords()[0].helpShown);
    EXPECT_TRUE(Profiles().GetNotices().empty());
    Profiles().ClearSavedKeys();
    Profiles().AddSavedKey("StartingLetter");
    Profiles().AddSavedKey("AirTempleDoor");
    Profiles().WriteSavedGame(0);
    EXPECT_EQ(Saved(), AsWritten(FileContents(kGoldenPath), {1, 10003}, 37.5f));
}

// Every byte of a saved game the game wrote, changed in turn (each of its
// bits flipped, and one added): none reads as a game. One change at each
// place is read as the game reads it: the file kept aside as it was, the
// player told, and a new game of their own.
TEST_F(SavedGame, EveryChangedByteIsKeptAsideAndTold)
{
    MakeGoldenState();
    Game().FindLoadedScenario(10003)->mHelp = std::make_unique<CHelpBoxData>();
    Game().FindLoadedScenario(10003)->mHelp->shown = Game().FindLoadedScenario(10003)->mHelp->read = true;
    Game().SetHintCharge(37.5f);
    Profiles().WriteSavedGame(0);
    const std::string whole = Saved();
    auto changed = [&](size_t at, int change) {
        std::string bytes = whole;
        bytes[at] = change < 8 ? char(bytes[at] ^ (1 << change)) : char(bytes[at] + 1);
        return bytes;
    };
    for (size_t at = 0; at < whole.size(); ++at) {
        for (int change = 0; change <= 8; ++change) {
            const std::string bytes = changed(at, change);
            ::SavedGame game;
            TString error;
            EXPECT_FALSE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), game, error))
                << "byte " << at << ", change " << change;
        }
    }
    for (size_t at = 0; at < whole.size(); ++at) {
        SCOPED_TRACE("byte " + std::to_string(at));
        const std::string bytes = changed(at, int(at % 9));
        WriteSave(bytes);
        std::filesystem::remove(SaveFile() + ".bad");
        DestroyProfileManager();
        CreateProfileManager();
        Profiles().ReadSavedGame(0);
        EXPECT_EQ(State().GetState("StartingLetter"), "0");
        EXPECT_EQ(Game().GetInventoryCount(), 0u);
        EXPECT_EQ(FileContents(SaveFile() + ".bad"), bytes);
        ASSERT_EQ(Profiles().GetNotices().size(), 1u);
        EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_savedgame_damaged");
    }
}

// A screen the game does not build (a hand-edited file, a screen taken out
// since) would leave "Resume" doing nothing: the game goes on from the
// chapter map, with everything else the file holds.
TEST_F(SavedGame, AScreenTheGameDoesNotHaveGoesOnFromTheChapterMap)
{
    const std::string golden = FileContents(kGoldenPath);
    ::SavedGame saved;
    TString error;
    ASSERT_TRUE(DecodeSavedGame(reinterpret_cast<const uint8_t*>(golden.data()), golden.size(), saved, error));
    const struct {
        int32_t screen, resumed;
    } cases[] = {
        {0, ScreenId(EScreen::ChapterMap)},
        {12345, ScreenId(EScreen::ChapterMap)},
        {10020, ScreenId(EScreen::ChapterMap)},
        {-2, ScreenId(EScreen::ChapterMap)},
        {-1, -1},
        {10003, 10003},
        {30002, 30002},
        {20021, 20021},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        saved.screen = saved.screenAgain = c.screen;
        const std::vector<uint8_t> bytes = EncodeSavedGame(saved);
        WriteSave(std::string(bytes.begin(), bytes.end()));
        Profiles().ReadSavedGame(0);
        EXPECT_EQ(Game().GetResumedActualScreenID(), c.resumed);
        EXPECT_EQ(Game().GetActualScreen(), c.resumed);
        EXPECT_EQ(State().GetState("StartingLetter"), "1");
        EXPECT_EQ(Game().GetInventoryCount(), 1u);
        EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".bad"));
    }
}

// A damaged file that cannot be moved aside is neither read nor written over
// in the run, and the player is told that the game cannot be saved.
TEST_F(SavedGame, ADamagedFileThatCannotBeMovedIsNeverWrittenOver)
{
    MakeGoldenState();
    WriteSave("damaged");
    host.Files().FailCall(EFileOp::Rename, 1, EACCES);
    Profiles().ReadSavedGame(0);
    EXPECT_EQ(Game().GetInventoryCount(), 0u);
    MakeGoldenState();
    Profiles().SaveCurrentUserGame();
    Profiles().ReadSavedGame(0);
    Profiles().SaveCurrentUserGame();
    EXPECT_EQ(Saved(), "damaged");
    EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".bad"));
    ASSERT_EQ(Profiles().GetNotices().size(), 1u);
    EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_save_failed");
    EXPECT_EQ(Profiles().GetNotices()[0].arg1, GetUserDataFolder());
}

// A save that fails (a read-only folder, a full disk) is told once a run,
// naming the folder; the old save stays whole. Each file that could not be
// written is logged: the saved game, the players' file's copy and, where the
// copy could be removed, the players' file.
TEST_F(SavedGame, AFailedSaveIsToldOnce)
{
    MakeGoldenState();
    Profiles().WriteSavedGame(0);
    const std::string old = Saved();
    const struct {
        const char* name;
        std::function<void(TFakeFileSystem&)> fault;
        size_t unwritten;
    } cases[] = {
        {"read-only folder", [this](TFakeFileSystem& files) { files.SetReadOnly(GetUserDataFolder().CStr(), true); },
         2},
        {"full disk", [](TFakeFileSystem& files) { files.SetDiskSpace(100); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyProfileManager();
        CreateProfileManager();
        MakeGoldenState();
        c.fault(host.Files());
        TestLog log;
        State().SetState("StartingLetter", "changed");
        for (int save = 0; save < 5; ++save) {
            Profiles().SaveCurrentUserGame();
            Profiles().StoreCurrentScreen();
        }
        host.Files().ClearFaults();
        EXPECT_EQ(Saved(), old);
        ASSERT_EQ(Profiles().GetNotices().size(), 1u);
        EXPECT_EQ(Profiles().GetNotices()[0].label, "notice_save_failed");
        EXPECT_EQ(Profiles().GetNotices()[0].arg1, GetUserDataFolder());
        // Each failure is logged once, however often it came.
        const std::vector<std::string> lines = log.Messages();
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size())
            << ::testing::PrintToString(lines);
        EXPECT_EQ(log.MessagesWith("the old file is kept").size(), c.unwritten) << ::testing::PrintToString(lines);
    }
}

// A copy whose folder another copy of the game took meanwhile saves nothing
// there, and was told why in the platform's own box: it is not told that the
// disk may be full or the folder closed to writing, tries no write to log as
// failed, and reads none of the other copy's games.
class SavedGameInAFolderHeldElsewhere : public SavedGame {
protected:
    void SetUp() override
    {
        gameDataFolders = true;
        SavedGame::SetUp();
    }
};

TEST_F(SavedGameInAFolderHeldElsewhere, NothingIsTriedThereNorToldAsAFullDisk)
{
    MakeGoldenState();
    Profiles().WriteSavedGame(0);
    const std::string old = Saved();
    const std::string folder = GetUserDataFolder().CStr(), movedAway = host.Root() + "/moved away";
    std::filesystem::create_directories(movedAway);
    const std::shared_ptr<TFakeInstanceRegistry> registry = host.Instance().Registry();
    registry->Replace(folder, movedAway);
    TFakeSingleInstance other(registry);
    ASSERT_EQ(other.TryAcquire(folder), EInstanceResult::Acquired);
    State().SetState("StartingLetter", "changed");
    Profiles().SaveCurrentUserGame();
    // The log went on in the folder this copy held, wherever it was moved.
    const std::string logPath = GetLogPath();
    const size_t logBefore = FileContents(logPath).size();
    Profiles().SaveCurrentUserGame();
    Profiles().CreateNewUser("Bo");
    EXPECT_EQ(Saved(), old);
    // The games now at the folder's path are the other copy's: none is read,
    // nor kept aside as damaged.
    WriteSave("the other copy's");
    Profiles().SetCurrentUser(0);
    EXPECT_EQ(State().GetState("StartingLetter"), "0");
    EXPECT_EQ(Saved(), "the other copy's");
    EXPECT_FALSE(std::filesystem::exists(SaveFile() + ".bad"));
    EXPECT_TRUE(Profiles().GetNotices().empty()) << Profiles().GetNotices()[0].label.CStr();
    // No write is tried, so none is logged as failed; no game is read.
    const std::string logged = FileContents(logPath).substr(logBefore);
    for (const char* line : {"Could not", "neither written nor removed", "saved game"})
        EXPECT_EQ(logged.find(line), std::string::npos) << logged;
}

}  // namespace
