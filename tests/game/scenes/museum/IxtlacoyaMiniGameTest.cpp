// The Ixtlacoya mini-game on the scene kit: items carried onto their places
// and the colour photo opened by the frame that finds none left; the hover
// size and the carried item at the pointer; compare clicks matched in either
// pair order, once, one circle at a time; the finish only once no object
// fades, and the epilogue on the fake clock; the skip; the lists saved and
// read back, an answer kept while its circle runs; the scene and the skip
// when the window goes.

#include <string>
#include <utility>
#include <vector>

#include "core/anim/AnimatedSprite.h"
#include "core/windows/widgets/Text.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/IxtlacoyaMiniGame.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

using EList = IxtlacoyaLists::EList;
using EPlacement = IxtlacoyaLists::EPlacement;

// The scene's pictures, 20 x 20 from their top-left corners: the loose
// items and their places on the left, the two photos' objects (the colour
// ones right of x = 505) and a plain object that is in no list.
struct TPicture {
    const char* name;
    int x, y;
};
const TPicture kPictures[] = {{"vase", 10, 10},         {"cup", 40, 10},         {"vaseplace", 100, 100},
                              {"cupplace", 140, 100},   {"kosarBbw", 200, 300},  {"szekBbw", 300, 300},
                              {"kosarColor", 600, 100}, {"szekColor", 700, 100}, {"lamp", 10, 160}};

TPoint Centre(const char* name)
{
    for (const TPicture& picture : kPictures)
        if (name == std::string(picture.name))
            return TPoint(picture.x + 10, picture.y + 10);
    return TPoint(-100, -100);
}

const TPoint kNothing(900, 500);

// The pairs: kosar's twin listed first, szek's colour object first.
const std::string kCarryTable = "selecting_item = { 'vase', 'vaseplace', 'cup', 'cupplace' }, ";
const std::string kCompareTable = "compare_items = { 'kosarBbw', 'kosarColor', 'szekColor', 'szekBbw' }, ";

const char* const kListKeys[] = {"Ixtlacoya_minigame_insert_items", "Ixtlacoya_minigame_selecting_items",
                                 "Ixtlacoya_minigame_compare_items_items", "Ixtlacoya_minigame_hidding_items_items"};

class IxtlacoyaMiniGame : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/ixtl/object.png", 20, 20, 0xFF336699u);
        AddPicture("images/sprites/ixtlacoyabot.png", 20, 20, 0xFFAA8844u);
        AddAnimation("circle", 3, [](int) { return 0xFFFF0000u; });
        AddAnimation("mark", 2, [](int) { return 0xFF00FF00u; });
        ResetKeys();
    }

    void ResetKeys()
    {
        for (const char* key :
             {"Ixtlacoya_minigame_insert_finish", "Ixtlacoya_minigame_compare_finish", "Ixtlacoya_minigame_finish",
              "IxtlacoyaSecondDialogSaid", "IxtlacoyaLastDialogSaid", "Ixtlacoya_minigame_save"})
            SetState(key, "0");
        for (const char* key : kListKeys)
            SetState(key, "");
    }

    // The mini-game won: the hidden room's words read, the figure faded in
    // and its words open over it.
    CIxtlacoyaMiniGame* ShowTheFigureWithItsWords()
    {
        SetOverlay(true);
        SetState("Ixtlacoya_minigame_compare_finish", "1");
        CIxtlacoyaMiniGame* game = Open();
        if (!game)
            return nullptr;
        game->OnTimer();
        EXPECT_EQ(TakeBodies(), "H");
        EXPECT_EQ(Key("IxtlacoyaSecondDialogSaid"), "1");
        game->OnTimer();
        EXPECT_TRUE(game->IsFigureShown());
        // Ten steps of 0.1 to opaque, then its words.
        Ticks(game, 9);
        EXPECT_EQ(TakeBodies(), "-");
        game->OnTimer();
        EXPECT_EQ(TakeBodies(), "S");
        EXPECT_GE(game->GetFigureAlpha(), 1.0f);
        Game().AddOpenTextBox(1);
        return game;
    }

    // Dialog bodies: "W" the placing's comic, "K" compareOk, "H" the hidden
    // room's words, "O" the same once the library's door is open, "S" the
    // figure's words, "T" the same once that door is open.
    CIxtlacoyaMiniGame* Open(const std::string& carryTable = kCarryTable, const std::string& children = "")
    {
        std::string sprites = "specialSprites = { ";
        for (const TPicture& p : kPictures)
            sprites += "'" + std::string(p.name) + "', 'images/ixtl/object', " + std::to_string(p.x) + ", " +
                       std::to_string(p.y) + ", 0, 0, ";
        return OpenScene<CIxtlacoyaMiniGame>(
            "IxtlacoyaMiniGameWindow",
            "scenarioID = 20009, scenario_variables = { " + TextBoxVariable("comicswindow", "W") +
                TextBoxVariable("compareOk", "K") + TextBoxVariable("museum_hidden_room_info", "H") +
                TextBoxVariable("museum_hidden_room_info_opened", "O") +
                TextBoxVariable("IxtlacoyaSecondDialogIxtlacoyaStick", "S") +
                TextBoxVariable("IxtlacoyaStickDoorOpen", "T") + "}, " + sprites +
                "}, specialSpritesAnim = { 'circle1', 'anims/circle', 0, 0, 0, 'kosarColor', 'anims/mark', 0, 0, 0,"
                " 'szekColor', 'anims/mark', 0, 0, 0 }, "
                "ItemList = { 'ixtlacoyabot', '', 20, 150, 'ixtlacoyabot', 0, 99, 0, '', '', '', '' }, "
                "inserting_item = { 'vaseplace', 'cupplace' }, " +
                carryTable + kCompareTable + "hidding_item = { 'kosarColor', 'kosarBbw', 'szekColor', 'szekBbw' }, " +
                children);
    }

    // Both items carried to their places, and the frame that opens the photo.
    void PlaceBoth(CIxtlacoyaMiniGame* game)
    {
        for (const char* item : {"vase", "cup"}) {
            game->OnMouseUp(Centre(item));
            game->OnMouseUp(Centre((std::string(item) + "place").c_str()));
        }
        DrawWindows();
    }

    static TAnimatedSprite& Circle(CIxtlacoyaMiniGame* game)
    {
        return *game->GetScenario()->FindSprite("circle1", false)->animSprite;
    }

    // The circle's animation reaches its last frame and a tick answers.
    static void EndCircle(CIxtlacoyaMiniGame* game)
    {
        Circle(game).SetCurrentFrame(Circle(game).GetFrameCount() - 1);
        game->OnTimer();
        Circle(game).SetCurrentFrame(0);
    }

    static TSprite& Sprite(CIxtlacoyaMiniGame* game, const char* name)
    {
        return *game->GetScenario()->FindSprite(name, false)->sprite;
    }

    static TVec2 Position(const TSprite& sprite)
    {
        return TVec2(sprite.spec.transform.m[2][0], sprite.spec.transform.m[2][1]);
    }

    static int Ticks(CIxtlacoyaMiniGame* game, int count)
    {
        for (int tick = 0; tick < count; ++tick)
            game->OnTimer();
        return count;
    }
};

TEST_F(IxtlacoyaMiniGame, ADroppedItemLandsOnlyOnItsOwnPlaceAndTheLastOneOpensThePhoto)
{
    const struct {
        const char* name;
        TPoint drop;
        bool placed;
    } cases[] = {
        {"on its own place", Centre("vaseplace"), true},
        {"on the other item's place", Centre("cupplace"), false},
        {"on nothing", kNothing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIxtlacoyaMiniGame* game = Open();
        ASSERT_NE(game, nullptr);
        const TVec2 home = Position(Sprite(game, "vase"));
        game->OnMouseUp(Centre("vase"));
        EXPECT_TRUE(game->GetScenario()->FindSprite("vase", false)->carried);
        game->OnMouseUp(c.drop);

        EXPECT_FALSE(game->GetScenario()->FindSprite("vase", false)->carried);
        EXPECT_EQ(Position(Sprite(game, "vase")).x, home.x);
        EXPECT_EQ(game->Lists().GetSelectState("vase"), c.placed ? EPlacement::Placed : EPlacement::Waiting);
        EXPECT_EQ(game->Lists().GetInsertState("vaseplace"), c.placed ? EPlacement::Placed : EPlacement::Waiting);
        EXPECT_EQ(game->Lists().GetInsertState("cupplace"), EPlacement::Waiting);
        // Any drop starts the skip's countdown.
        EXPECT_TRUE(game->IsSkipArmed());
        DrawWindows();
        EXPECT_FALSE(game->IsCompareActive());
        Leave();
        ResetKeys();
    }

    // The last item placed: the next frame opens the photo, the next tick
    // offers the placing's comic once.
    CIxtlacoyaMiniGame* game = Open();
    ASSERT_NE(game, nullptr);
    // A click on another item drops the one in hand and takes that one.
    game->OnMouseUp(Centre("vase"));
    game->OnMouseUp(Centre("cup"));
    EXPECT_FALSE(game->GetScenario()->FindSprite("vase", false)->carried);
    EXPECT_TRUE(game->GetScenario()->FindSprite("cup", false)->carried);
    game->OnMouseUp(kNothing);
    PlaceBoth(game);
    EXPECT_TRUE(game->IsCompareActive());
    Ticks(game, 3);
    EXPECT_EQ(TakeBodies(), "W");
    EXPECT_EQ(Key("Ixtlacoya_minigame_insert_finish"), "1");
}

// The window goes (the player left by the menu) with an item in hand; the
// scene stays: the next visit finds it loose where it was picked up.
TEST_F(IxtlacoyaMiniGame, AnItemInHandWhenTheWindowGoesIsLooseAgainOnTheNextVisit)
{
    CIxtlacoyaMiniGame* game = Open();
    ASSERT_NE(game, nullptr);
    const TVec2 home = Position(Sprite(game, "vase"));
    game->OnMouseUp(Centre("vase"));
    game->OnMouseMove(TPoint(800, 650));
    DrawWindows();
    CGameScenario* scenario = game->GetScenario();
    Manager().GetRootWindow()->RemoveChild(game);
    delete game;

    game = Open();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->GetScenario(), scenario);
    EXPECT_FALSE(scenario->FindSprite("vase", false)->carried);
    EXPECT_EQ(Position(Sprite(game, "vase")).x, home.x);
    EXPECT_EQ(Position(Sprite(game, "vase")).y, home.y);
    game->OnMouseUp(Centre("vase"));
    game->OnMouseUp(Centre("vaseplace"));
    EXPECT_EQ(game->Lists().GetSelectState("vase"), EPlacement::Placed);
}

TEST_F(IxtlacoyaMiniGame, WithNothingToCarryTheFirstFrameOpensThePhoto)
{
    CIxtlacoyaMiniGame* game = Open("");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->IsCompareActive());
    DrawWindows();
    EXPECT_TRUE(game->IsCompareActive());
}

TEST_F(IxtlacoyaMiniGame, TheCarriedItemFollowsThePointerAndTheHoveredOneKeepsItsSize)
{
    CIxtlacoyaMiniGame* game = Open();
    ASSERT_NE(game, nullptr);
    // The pointer over the vase for many frames: drawn larger, kept at 1.
    game->OnMouseMove(Centre("vase"));
    for (int frame = 0; frame < 50; ++frame)
        DrawWindows();
    const TMat3& transform = Sprite(game, "vase").spec.transform;
    EXPECT_EQ(transform.m[0][0], 1.0f);
    EXPECT_EQ(transform.m[1][1], 1.0f);
    EXPECT_EQ(transform.m[0][1], 0.0f);

    // Carried, even over nothing of the photos.
    game->OnMouseUp(Centre("vase"));
    game->OnMouseMove(TPoint(800, 650));
    DrawWindows();
    EXPECT_EQ(Position(Sprite(game, "vase")).x, 800.0f);
    EXPECT_EQ(Position(Sprite(game, "vase")).y, 650.0f);
}

TEST_F(IxtlacoyaMiniGame, EachFrameCountsThePlainObjectsItDrawsTowardsTheFinishTest)
{
    CIxtlacoyaMiniGame* game = Open();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetFadeCounter(), 5);
    // The lamp alone; then a shown place as well.
    DrawWindows();
    EXPECT_EQ(game->GetFadeCounter(), 6);
    PlaceBoth(game);
    EXPECT_EQ(game->GetFadeCounter(), 6 + 3);
    // The tick starts over at 5, less the objects still fading in.
    game->OnTimer();
    EXPECT_EQ(game->GetFadeCounter(), 5);
}

TEST_F(IxtlacoyaMiniGame, ACompareClickMatchesTheColourObjectWithItsTwinOnceItsCircleHasRun)
{
    const struct {
        const char* name;
        TPoint click;
        bool circle;
        int pairsLeft;
        const char* found;  // the colour object whose pair was matched
    } cases[] = {
        {"the pair listed twin first", Centre("kosarColor"), true, 1, "kosarColor"},
        {"the pair listed colour first", Centre("szekColor"), true, 1, "szekColor"},
        {"nothing under the click", kNothing, true, 2, nullptr},
        {"the black-and-white photo", Centre("kosarBbw"), false, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIxtlacoyaMiniGame* game = Open();
        ASSERT_NE(game, nullptr);
        // Closed while items wait to be carried.
        game->OnMouseUp(c.click);
        EXPECT_FALSE(game->Lists().IsCirclePending());
        PlaceBoth(game);

        game->OnMouseUp(c.click);
        EXPECT_EQ(game->Lists().IsCirclePending(), c.circle);
        // Nothing is matched before the circle's last frame.
        Ticks(game, 2);
        EXPECT_EQ(game->Lists().PairsLeft(), 2);
        EndCircle(game);
        EXPECT_FALSE(game->Lists().IsCirclePending());
        EXPECT_EQ(game->Lists().PairsLeft(), c.pairsLeft);
        if (c.found) {
            // Both objects fade in from the next tick on.
            game->OnTimer();
            const std::string twin = IxtlacoyaLists::BlackAndWhiteTwin(c.found).CStr();
            float alpha = 0.0f;
            game->Lists().GetHideState(c.found, alpha);
            EXPECT_GT(alpha, 0.0f);
            game->Lists().GetHideState(twin.c_str(), alpha);
            EXPECT_GT(alpha, 0.0f);
            // The mark stops, fully drawn, where the circle ran.
            const TAnimatedSprite& mark = *game->GetScenario()->FindSprite(c.found, true)->animSprite;
            EXPECT_EQ(mark.GetCurrentFrame(), mark.GetFrameCount() - 1);
            EXPECT_EQ(mark.GetPosition().x, float(c.click.x + 10));
            EXPECT_EQ(mark.GetPosition().y, float(c.click.y + 10));

            // Once only: a click on nothing keeps the names and matches none.
            game->OnMouseUp(kNothing);
            EndCircle(game);
            EXPECT_EQ(game->Lists().PairsLeft(), 1);
        }
        Leave();
        ResetKeys();
    }
}

TEST_F(IxtlacoyaMiniGame, ThePairsLeftTellOfAMatchOnTheSecondTickAfterIt)
{
    CIxtlacoyaMiniGame* game = Open(kCarryTable, "Text{ name = 'itemleft', x = 0, y = 0, w = 100, h = 20, text = '' }");
    ASSERT_NE(game, nullptr);
    PlaceBoth(game);
    const TText* itemsLeft = Find<TText>("itemleft");
    ASSERT_NE(itemsLeft, nullptr);
    const auto shown = [itemsLeft] {
        const std::string text = itemsLeft->GetText().CStr();
        return text.substr(text.size() - 1);
    };
    game->OnMouseUp(Centre("kosarColor"));
    // The match comes last in its tick, after the count.
    EndCircle(game);
    EXPECT_EQ(game->Lists().PairsLeft(), 1);
    EXPECT_EQ(shown(), "2");
    game->OnTimer();
    EXPECT_EQ(shown(), "2");
    game->OnTimer();
    EXPECT_EQ(shown(), "1");
}

TEST_F(IxtlacoyaMiniGame, TheSkipButtonFlashesWhereTheTemplesPuzzlesDo)
{
    SetOverlay(true);
    CIxtlacoyaMiniGame* game =
        Open(kCarryTable, "Window{ name = 'SkipIxtlacoyaMini', x = 150, y = 140, w = 100, h = 40 },"
                          "Window{ name = 'SkipIxtlacoyaMiniDisabled', x = 150, y = 140, w = 100, h = 40 }");
    ASSERT_NE(game, nullptr);
    game->OnMouseUp(Centre("vase"));
    game->OnMouseUp(kNothing);
    Ticks(game, 192);
    EXPECT_TRUE(Visible(game, "SkipIxtlacoyaMini"));
    // The button's screen rectangle is (150, 140, 250, 180).
    EXPECT_EQ(Overlay()->calls, std::vector<std::string>{"flash 205,160"});
}

TEST_F(IxtlacoyaMiniGame, ASecondClickWhileTheCircleRunsIsIgnored)
{
    CIxtlacoyaMiniGame* game = Open();
    ASSERT_NE(game, nullptr);
    PlaceBoth(game);
    game->OnMouseUp(Centre("kosarColor"));
    game->OnMouseUp(Centre("szekColor"));
    EndCircle(game);
    std::vector<bool> matched;
    for (const IxtlacoyaLists::TEntry& pair : game->Lists().List(EList::Compare))
        matched.push_back(pair.done);
    EXPECT_EQ(matched, (std::vector<bool>{true, false}));
}

TEST_F(IxtlacoyaMiniGame, TheGameFinishesOnlyOnceTheLastFoundObjectsHaveFadedIn)
{
    CIxtlacoyaMiniGame* game = Open(kCarryTable, "Text{ name = 'itemleft', x = 0, y = 0, w = 100, h = 20, text = '' }");
    ASSERT_NE(game, nullptr);
    PlaceBoth(game);
    game->OnMouseUp(Centre("kosarColor"));
    EndCircle(game);
    game->OnMouseUp(Centre("szekColor"));
    EndCircle(game);
    TakeBodies();
    const TText* itemsLeft = Find<TText>("itemleft");
    ASSERT_NE(itemsLeft, nullptr);
    int ticks = 0;
    while (Key("Ixtlacoya_minigame_compare_finish") == "0" && ticks < 30) {
        DrawWindows();
        ticks += Ticks(game, 1);
    }
    // Ten steps of 0.1 bring the last pair to 1.0; the one past it ends the
    // fade, and the tick after that finds nothing fading.
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(Key("Ixtlacoya_minigame_finish"), "1");
    EXPECT_EQ(TakeBodies(), "K");
    const std::string shown = itemsLeft->GetText().CStr();
    EXPECT_EQ(shown.substr(shown.size() - 2), " 0");
}

TEST_F(IxtlacoyaMiniGame, TheEpilogueShowsTheFigureSendsItToTheInventoryAndLeavesForTheLibrary)
{
    CIxtlacoyaMiniGame* game = ShowTheFigureWithItsWords();
    ASSERT_NE(game, nullptr);
    // Its words stay open: the figure stays until its time is up.
    host.Clock().Advance(1999);
    game->OnTimer();
    EXPECT_TRUE(Overlay()->calls.empty());
    host.Clock().Advance(1);
    game->OnTimer();
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"point 622,384", "select PickParticle",
                                                          "source 53,536 RunningParticle", "reset  0 0"}));
    ASSERT_NE(Game().FindInventoryItem("ixtlacoyabot"), nullptr);
    EXPECT_EQ(Key("IxtlacoyaLastDialogSaid"), "1");
    EXPECT_FALSE(game->IsFigureShown());
    EXPECT_TRUE(texts.texts.empty());

    // Offered again on every tick until the library has taken over.
    Ticks(game, 2);
    const std::string swap = "scr = SetActualScreen(gMuseumBibliothequeID);SwapMapScreen(scr);";
    EXPECT_EQ(texts.texts, (std::vector<std::string>{swap, swap}));
}

// Its words say the staff goes into the inventory: read before its time is
// up, they send it there at once.
TEST_F(IxtlacoyaMiniGame, TheFigureGoesToTheInventoryAsItsWordsAreRead)
{
    CIxtlacoyaMiniGame* game = ShowTheFigureWithItsWords();
    ASSERT_NE(game, nullptr);
    host.Clock().Advance(500);
    game->OnTimer();
    EXPECT_EQ(Game().FindInventoryItem("ixtlacoyabot"), nullptr);
    Game().AddOpenTextBox(-1);
    game->OnTimer();
    EXPECT_NE(Game().FindInventoryItem("ixtlacoyabot"), nullptr);
    EXPECT_EQ(Key("IxtlacoyaLastDialogSaid"), "1");
    EXPECT_FALSE(game->IsFigureShown());
}

// The epilogue leads on to the library: its words name the hidden door the
// scale opened, once it is open, and send the staff through it.
TEST_F(IxtlacoyaMiniGame, TheEpiloguesWordsFollowTheLibrarysHiddenDoor)
{
    SetOverlay(true);
    for (const auto& [doorOpen, said] : {std::pair{"0", "H S"}, std::pair{"1", "O T"}}) {
        SCOPED_TRACE(doorOpen);
        SetState("Ixtlacoya_minigame_compare_finish", "1");
        SetState("IxtlacoyaSecondDialogSaid", "0");
        SetState("IxtlacoyaLastDialogSaid", "0");
        SetState("MuseumBibDoorOpened", doorOpen);
        CIxtlacoyaMiniGame* game = Open();
        ASSERT_NE(game, nullptr);
        std::string bodies;
        for (int tick = 0; tick < 12; ++tick) {
            game->OnTimer();
            const std::string body = TakeBodies();
            if (body != "-")
                bodies += (bodies.empty() ? "" : " ") + body;
        }
        EXPECT_EQ(bodies, said);
        CloseAll();
        Game().ResetScenarios();
    }
}

// The skip finds every pair, its button grey at once; its words that all
// were found come once the pairs have faded in, the counter then at none.
TEST_F(IxtlacoyaMiniGame, TheSkipDuringPlacingFindsEveryPairWithoutThePlacingsComic)
{
    CIxtlacoyaMiniGame* game =
        Open(kCarryTable, "Text{ name = 'itemleft', x = 0, y = 0, w = 100, h = 20, text = '' },"
                          "Window{ name = 'SkipIxtlacoyaMini', x = 150, y = 140, w = 100, h = 40 },"
                          "Window{ name = 'SkipIxtlacoyaMiniDisabled', x = 150, y = 140, w = 100, h = 40 }");
    ASSERT_NE(game, nullptr);
    game->OnMouseUp(Centre("vase"));
    game->OnMouseUp(kNothing);
    Ticks(game, 192);
    ASSERT_TRUE(Visible(game, "SkipIxtlacoyaMini"));
    Run("SkipIxtlacoyaMiniGame()");
    EXPECT_FALSE(Visible(game, "SkipIxtlacoyaMini"));
    EXPECT_TRUE(Visible(game, "SkipIxtlacoyaMiniDisabled"));
    EXPECT_EQ(game->Lists().GetSelectState("vase"), EPlacement::Placed);
    EXPECT_EQ(game->Lists().GetInsertState("vaseplace"), EPlacement::Waiting);
    EXPECT_TRUE(game->IsCompareWon());
    EXPECT_EQ(game->Lists().PairsLeft(), 0);
    DrawWindows();
    EXPECT_TRUE(game->IsCompareActive());
    std::string words = "-";
    for (int tick = 0; tick < 30 && words == "-"; ++tick) {
        game->OnTimer();
        DrawWindows();
        words = TakeBodies();
        EXPECT_FALSE(Visible(game, "SkipIxtlacoyaMini")) << "tick " << tick;
    }
    EXPECT_EQ(words, "K");
    const std::string counted = Find<TText>("itemleft")->GetText().CStr();
    EXPECT_EQ(counted.substr(counted.size() - 2), " 0");
    EXPECT_EQ(Key("Ixtlacoya_minigame_compare_finish"), "1");
    EXPECT_EQ(Key("Ixtlacoya_minigame_finish"), "1");
    EXPECT_EQ(Key("Ixtlacoya_minigame_insert_finish"), "1");
}

TEST_F(IxtlacoyaMiniGame, TheListsAreSavedWhenTheWindowGoesAndReadBackAtTheNextInit)
{
    CIxtlacoyaMiniGame* game = Open();
    ASSERT_NE(game, nullptr);
    PlaceBoth(game);
    game->OnMouseUp(Centre("kosarColor"));
    EndCircle(game);
    Ticks(game, 2);
    std::vector<std::string> saved;
    for (EList list : IxtlacoyaLists::kLists)
        saved.push_back(game->Lists().SaveText(list).CStr());
    CloseAll();
    EXPECT_EQ(Key("Ixtlacoya_minigame_save"), "1");
    for (size_t list = 0; list < saved.size(); ++list)
        EXPECT_EQ(Key(kListKeys[list]), saved[list]);
    EXPECT_EQ(saved[1], "1|1|1.000000;1|1|1.000000;");
    EXPECT_EQ(saved[3], "1|0|0.200000;1|0|0.200000;0|0|0.000000;0|0|0.000000;");

    // The scene loaded anew: flags and values as they were, the mark back
    // on its object, and the photo open from the first frame.
    Leave();
    game = Open();
    ASSERT_NE(game, nullptr);
    for (size_t list = 0; list < saved.size(); ++list)
        EXPECT_EQ(game->Lists().SaveText(IxtlacoyaLists::kLists[list]).CStr(), saved[list]);
    const TAnimatedSprite& mark = *game->GetScenario()->FindSprite("kosarColor", true)->animSprite;
    EXPECT_EQ(mark.GetCurrentFrame(), mark.GetFrameCount() - 1);
    EXPECT_EQ(mark.GetPosition().x, float(Centre("kosarColor").x));
    DrawWindows();
    EXPECT_TRUE(game->IsCompareActive());
    Leave();

    // A shorter text: the entries past it keep their Init values; a broken
    // record stops the list where it is, and says so.
    SetState(kListKeys[1], "1|1|1.000000;");
    SetState(kListKeys[3], "1|1|1.000000;1|0");
    game = Open();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Lists().SaveText(EList::Carry), "1|1|1.000000;0|0|1.000000;");
    EXPECT_EQ(game->Lists().SaveText(EList::Hide), "1|1|1.000000;0|0|0.000000;0|0|0.000000;0|0|0.000000;");
    EXPECT_EQ(LogCount("read up to a broken record"), 1u);
    Leave();

    // A window whose Init never ran writes nothing.
    ResetKeys();
    SetState(kListKeys[0], "kept");
    delete CIxtlacoyaMiniGame::Create();
    EXPECT_EQ(Key(kListKeys[0]), "kept");
    EXPECT_EQ(Key("Ixtlacoya_minigame_save"), "0");
}

// Closed while the circle of a right answer still runs, the game keeps the
// pair found, as the circle's end leaves the lists.
TEST_F(IxtlacoyaMiniGame, ACompareAnswerIsKeptFromItsClickWhileItsCircleRuns)
{
    CIxtlacoyaMiniGame* game = Open();
    ASSERT_NE(game, nullptr);
    PlaceBoth(game);
    game->OnMouseUp(Centre("kosarColor"));
    Ticks(game, 2);
    ASSERT_TRUE(game->Lists().IsCirclePending());
    ASSERT_EQ(game->Lists().PairsLeft(), 2);
    CloseAll();
    Leave();

    game = Open();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Lists().PairsLeft(), 1);
    const TAnimatedSprite& mark = *game->GetScenario()->FindSprite("kosarColor", true)->animSprite;
    EXPECT_EQ(mark.GetCurrentFrame(), mark.GetFrameCount() - 1);
    Leave();
}

TEST_F(IxtlacoyaMiniGame, LeavingDeletesOnlyAFinishedScenesScenarioAndTheSkipNoLongerReachesTheWindow)
{
    ExpectScenarioGoesOnceFinished(
        20009,
        [&](const char* finished) {
            ResetKeys();
            SetState("Ixtlacoya_minigame_compare_finish", finished);
        },
        [&] { return Open() != nullptr; });
    ResetKeys();

    CIxtlacoyaMiniGame* game = Open();
    ASSERT_NE(game, nullptr);
    CGameScenario* scenario = game->GetScenario();
    Manager().GetRootWindow()->RemoveChild(game);
    delete game;
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipIxtlacoyaMiniGame()");
    EXPECT_EQ(Key("Ixtlacoya_minigame_insert_finish"), "0");
}

}  // namespace
