// The museum's back hall on the scene kit: the door's item, the animation
// that leads on once it has shown its last frame, the comic without an item
// in hand (sending the player to the study while the keys are not carried),
// the reception opened as the keys go, the door opening by itself, the
// reception with it, for an empty inventory or a game that lost the keys to
// it, the door past which the keys in hand are not taken, and the scene
// loaded afresh on each visit with its door shut.

#include <string>
#include <vector>

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumBack.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr const char* kSwap = "SwapToModal('scripts/museumbackreception.lua')";
constexpr const char* kComic = "DisplayDialog{'scripts/general_text_box.lua', body = 'locked', asked=true};";
constexpr const char* kKeysInStudy =
    "DisplayDialog{'scripts/general_text_box.lua', body = 'keys_in_study', asked=true};";
constexpr const char* kNoUse = "DisplayDialog{'scripts/general_text_box.lua', body='item_no_use', asked=true};";

class MuseumBack : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        for (int frame = 0; frame < 3; ++frame)
            AddPicture("images/door/ajto00" + std::to_string(frame) + ".png", 20, 40, 0xFF804020u);
        AddPicture("images/sprites/cup.png", 12, 12, 0xFF2060C0u);
    }

    // The hall with its door place at (100..160, 20..120), the door's three
    // frames (or none) and a cup to find beside it.
    CMuseumBack* Open(bool withDoorAnim = true, const std::string& doorItem = "keyring")
    {
        return OpenScene<CMuseumBack>("museumbackwindow", Table(withDoorAnim, doorItem));
    }

    static std::string Table(bool withDoorAnim = true, const std::string& doorItem = "keyring")
    {
        std::string table =
            "scenarioID = 10002, scenario_variables = { 'inventory_item_name', 'str', '" + doorItem +
            "', 'no_item_found_comics', 'str', \"'scripts/general_text_box.lua', " +
            "body = 'locked'\", 'no_keys_comics', 'str', \"'scripts/general_text_box.lua', " +
            "body = 'keys_in_study'\" }, useable_place = { 100, 20, 160, 120, 'door', 'open', '', '', 0 }," +
            "ItemList = { 'cup', '', 20, 150, 'cup', 0, 5, 1, '', 'big', '', '' },";
        if (withDoorAnim)
            table += "specialanims = { 'ajto', 'images/door/ajto', 100, 20, 3, 0, 0, 0, 0, 0 },";
        return table;
    }

    void Carry(const char* name, bool inHand)
    {
        Game().AddInventoryItem(name, name, "", name, nullptr);
        if (inHand)
            Game().SetSelectedInventoryIndex(int32_t(Game().GetInventoryCount()) - 1);
    }

    // Ticks until the hall leads on, at most a few more than the door's
    // frames; the ticks it took, or -1.
    int TicksToSwap(CMuseumBack* hall)
    {
        for (int tick = 1; tick <= 10; ++tick) {
            hall->OnTimer();
            for (const std::string& text : texts.texts)
                if (text == kSwap)
                    return tick;
        }
        return -1;
    }
};

TEST_F(MuseumBack, TheDoorAnswersWhatIsInHand)
{
    struct Case {
        const char* what;
        const char* carried;  // beside the keyring, unless the keyring is left in the study
        bool keyringInStudy;
        bool inHand;
        bool animation;
        bool opens;
        std::vector<std::string> texts;  // after the click
        bool keyringLeft;
        bool flewBack;
    };
    const Case cases[] = {
        {"the keyring", "keyring", false, true, true, true, {}, false, false},
        {"another item", "lamp", false, true, true, false, {kNoUse}, true, true},
        {"nothing in hand", "keyring", false, false, true, false, {kComic}, true, false},
        {"no animation to wait for", "keyring", false, true, false, true, {}, false, false},
        // Without the keys carried the words send the player back to the
        // study for them, rather than to the inventory.
        {"nothing in hand, the keyring in the study", "lamp", true, false, true, false, {kKeysInStudy}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().ClearInventory();
        Game().SetSelectedInventoryIndex(-1);
        if (std::string(c.carried) != "keyring" && !c.keyringInStudy)
            Carry("keyring", false);
        Carry(c.carried, c.inHand);
        SetOverlay(true);
        Overlay()->calls.clear();
        CMuseumBack* hall = Open(c.animation);
        ASSERT_NE(hall, nullptr);
        // Nothing opens by itself while something is carried.
        hall->OnTimer();
        EXPECT_TRUE(texts.texts.empty());
        EXPECT_TRUE(Game().IsMiniGameMode());
        SetState("MuseumBackReceptionOpened", "0");
        SetState("MuseumBackReceptionWordsDue", "0");
        Click(130, 70);
        EXPECT_EQ(texts.texts, c.texts);
        EXPECT_EQ(Game().FindInventoryItem("keyring") != nullptr, c.keyringLeft);
        // The keys' going opens the reception, its words due, before any
        // frame of the door is drawn.
        const char* const opened = c.opens ? "1" : "0";
        EXPECT_EQ(Key("MuseumBackReceptionOpened"), opened);
        EXPECT_EQ(Key("MuseumBackReceptionWordsDue"), opened);
        EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
        bool flew = false;
        for (const std::string& call : Overlay()->calls)
            flew = flew || call.find("RunningParticle") != std::string::npos;
        EXPECT_EQ(flew, c.flewBack);
        texts.texts.clear();
        // The door leads on once its animation has shown its last frame; a
        // missing one counts as ended.
        EXPECT_EQ(TicksToSwap(hall), c.opens ? (c.animation ? 3 : 1) : -1);
        // Nothing is recorded for a resume: the hall is no screen of its own.
        EXPECT_NE(Game().GetActualScreen(), 10002);
        CloseAll();
        texts.texts.clear();
        EXPECT_EQ(Game().FindLoadedScenario(10002), nullptr);
    }
}

TEST_F(MuseumBack, AClickWhileTheDoorOpensTakesNoSecondItem)
{
    Carry("keyring", true);
    Carry("keyring", false);
    CMuseumBack* hall = Open();
    ASSERT_NE(hall, nullptr);
    Click(130, 70);
    Game().SetSelectedInventoryIndex(0);
    Click(130, 70);
    EXPECT_NE(Game().FindInventoryItem("keyring"), nullptr);
    EXPECT_EQ(Game().GetSelectedInventoryIndex(), 0);
}

TEST_F(MuseumBack, AnEmptyInventoryOpensTheDoorAndTheReceptionWithoutAClickOrTheHelpBox)
{
    CMuseumBack* hall = Open();
    ASSERT_NE(hall, nullptr);
    if (hall->GetScenario()->mHelp) {
        EXPECT_TRUE(hall->GetScenario()->mHelp->shown);
    }
    // Open as the door starts to swing, as it is once the keys turn.
    EXPECT_EQ(Key("MuseumBackReceptionOpened"), "1");
    EXPECT_EQ(Key("MuseumBackReceptionWordsDue"), "1");
    EXPECT_EQ(TicksToSwap(hall), 3);
}

// Past the door, the keys in hand are not taken: the door answers with its
// words, those for the keys carried or those without them.
TEST_F(MuseumBack, PastTheDoorTheKeysInHandStayAndTheDoorAnswersWithItsWords)
{
    const struct {
        const char* carried;
        std::vector<std::string> texts;
    } cases[] = {
        {"keyring", {kComic}},
        {"lamp", {kKeysInStudy}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carried);
        SetState("MuseumBackReceptionOpened", "1");
        SetState("MuseumBackReceptionWordsDue", "0");
        Game().ClearInventory();
        Carry(c.carried, true);
        CMuseumBack* hall = Open();
        ASSERT_NE(hall, nullptr);
        Click(130, 70);
        EXPECT_EQ(texts.texts, c.texts);
        EXPECT_NE(Game().FindInventoryItem(c.carried), nullptr);
        EXPECT_EQ(Key("MuseumBackReceptionWordsDue"), "0");
        texts.texts.clear();
        EXPECT_EQ(TicksToSwap(hall), -1);
        CloseAll();
        texts.texts.clear();
    }
}

// A game saved before the keys' going and the reception's opening were kept
// together may have lost the keys with the door shut: with the study's list
// done, keys not carried were used here, and the door opens by itself.
TEST_F(MuseumBack, AGameThatLostTheKeysToTheShutDoorFindsItOpeningByItself)
{
    const struct {
        const char* studyDone;
        const char* receptionOpened;
        bool keysCarried;
        bool opens;
    } cases[] = {
        {"1", "0", false, true},
        {"1", "0", true, false},
        {"0", "0", false, false},
        {"1", "1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.studyDone) + c.receptionOpened + (c.keysCarried ? " keys" : ""));
        SetState("ProfHauseFinished", c.studyDone);
        SetState("MuseumBackReceptionOpened", c.receptionOpened);
        Game().ClearInventory();
        Carry("lamp", false);
        if (c.keysCarried)
            Carry("keyring", false);
        CMuseumBack* hall = Open();
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(Key("MuseumBackReceptionOpened"), c.opens ? "1" : c.receptionOpened);
        EXPECT_EQ(TicksToSwap(hall), c.opens ? 3 : -1);
        CloseAll();
        texts.texts.clear();
    }
}

TEST_F(MuseumBack, EachVisitLoadsTheHallAfreshWithItsDoorShut)
{
    Carry("keyring", true);
    Carry("lamp", false);
    CMuseumBack* hall = Open();
    ASSERT_NE(hall, nullptr);
    Click(130, 70);
    EXPECT_EQ(Game().FindInventoryItem("keyring"), nullptr);
    // Left while the door opens: the hall's scene goes with it.
    CloseAll();
    texts.texts.clear();
    EXPECT_EQ(Game().FindLoadedScenario(10002), nullptr);

    hall = Open();
    ASSERT_NE(hall, nullptr);
    EXPECT_NE(hall->GetScenario(), nullptr);
    EXPECT_EQ(hall->GetScenario()->GetSpecialAnimFrame("ajto"), 0);
    EXPECT_EQ(TicksToSwap(hall), -1);
}

TEST_F(MuseumBack, EnteredAgainTheNewHallKeepsTheSceneTheOldOneLeaves)
{
    Carry("lamp", false);
    CMuseumBack* old = Open();
    ASSERT_NE(old, nullptr);
    // A swap to the same screen builds the new hall before the old one goes.
    Run("museumbackwindow{ name = 'again', x = 0, y = 0, w = 256, h = 192, " + Table() + " }()");
    auto* again = Find<CMuseumBack>("again");
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetScenario(), old->GetScenario());
    Manager().DestroyWindow(old);
    Idle(16);
    EXPECT_EQ(Game().FindLoadedScenario(10002), again->GetScenario());
    again->OnTimer();
    CloseAll();
    EXPECT_EQ(Game().FindLoadedScenario(10002), nullptr);
}

}  // namespace
