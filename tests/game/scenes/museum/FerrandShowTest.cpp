// The statue showcase on the scene kit: its words over its keys and the arm's
// (the arm enabled after the hunt's end, and before it: the tools come into
// play either way), the tools' hunt that ends in the last words, the way to
// the arm only while it is enabled and unfinished with the glow kept lit,
// and the base and glow sprites, drawn once each, the glows swinging by
// 0.01 a tick.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/anim/AnimationHost.h"
#include "core/runtime/Platform.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/FerrandShow.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// The place "open" over (0..50, 0..50); the glow over (700..740, 300..340).
const TPoint kOpen(20, 20);
const TPoint kBeside(150, 20);
constexpr uint32_t kBase = 0xFF204060u;
constexpr uint32_t kGlowColours[] = {0xFF800000u, 0xFF008000u, 0xFF000080u};

// The draws given in turn, the last one again when they run out.
class TScriptedDraws : public IAnimationHost {
public:
    explicit TScriptedDraws(std::vector<uint32_t> draws) : mDraws(std::move(draws)) { Install(this); }
    ~TScriptedDraws() override { Install(nullptr); }
    void AdoptTask(TTask* task) override { TPlatform::GetInstance()->AdoptTask(task); }
    bool RemoveTask(TTask* task) override { return TPlatform::GetInstance()->GetTaskList().Remove(task); }
    uint32_t Rand() override
    {
        const uint32_t draw = mDraws.at(mNext);
        mNext += mNext + 1 < mDraws.size() ? 1 : 0;
        return draw;
    }

private:
    std::vector<uint32_t> mDraws;
    size_t mNext = 0;
};

class FerrandShow : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 8, 8, 0xFFC08040u);
        AddPicture("images/base.png", 20, 20, kBase);
        for (int glow = 0; glow < 3; ++glow)
            AddPicture("images/glow" + std::to_string(glow) + ".png", 20, 20, kGlowColours[glow]);
        SetOverlay(true);
    }

    std::vector<std::pair<std::string, std::string>> Labels() const override
    {
        return {{"sc10004_tool_tapadokorong", "the cup"}, {"sc10004_tool_uvegvago", "the cutter"}, {"list_and", "and"}};
    }

    // The showcase with its words (bodies "O", "N", "S" for nothing more
    // but the Ixtlacoya room's calendar stone, "M" for nothing more once
    // the Ixtlacoya room is done, "U", "R" for the case ready, "W" for
    // the tools it wants, "F" for the arm freed), the places,
    // the base and glow sprites side by side at (0, 100), the tools put
    // away and the hunt items "disc1" .. "discN".
    CFerrandShow* Open(int items, const std::string& more = "")
    {
        std::string table =
            "scenarioID = 10004, scenario_variables = { " + TextBoxVariable("FerrandOpened", "O") +
            TextBoxVariable("FerrandAllItemCollected_noQuest", "N") +
            TextBoxVariable("FerrandAllItemCollected_noQuestStone", "S") +
            TextBoxVariable("FerrandAllItemCollected_noQuestIxtlacoyaDone", "M") +
            TextBoxVariable("FerrandArmUnlocked", "U") + TextBoxVariable("FerrandCaseReady", "R") +
            TextBoxVariable("FerrandCaseWantsTools", "W") + TextBoxVariable("FerrandArmFreed", "F") +
            "}, useable_place = { 0, 0, 50, 50, 'showcase', 'open', 'scripts/ferrandarm.lua', '', 0,"
            "                     700, 300, 740, 340, 'statue', 'glow', '', '', 0 },"
            "sprites = { 'images/base', 0, 100, 0, 0, 'images/glow0', 30, 100, 0, 0, 'images/glow1', 60, 100, 0, 0,"
            "            'images/glow2', 90, 100, 0, 0 },"
            "ItemList = { 'tapadokorong', '', 200, 20, 'disc', 0, 99, 0, 'moveInventory', '', '', '', "
            "             'uvegvago', '', 220, 20, 'disc', 0, 99, 0, 'moveInventory', '', '', '', ";
        for (int i = 1; i <= items; ++i)
            table += "'disc" + std::to_string(i) + "', '', 100, 150, 'disc', 0, 5, 1, '', '', '', '', ";
        return OpenScene<CFerrandShow>("ferrandshowwindow", table + "}" + more);
    }

    void SetKeys(const char* opened, const char* collected, const char* unlocked, const char* lastDialog,
                 const char* armEnabled, const char* armFinished)
    {
        SetState("FerrandOpened", opened);
        SetState("FerrandAllItemCollected", collected);
        SetState("FerrandSecondDlg", unlocked);
        SetState("FerrandLastDialog", lastDialog);
        SetState("EnableFerrandArm", armEnabled);
        SetState("FerrandArmFinished", armFinished);
    }

    // The words of each tick, the ticks separated by blanks.
    std::string Ticks(CFerrandShow* show, int count)
    {
        std::string said;
        for (int tick = 0; tick < count; ++tick) {
            show->OnTimer();
            said += (tick ? " " : "") + TakeBodies();
        }
        return said;
    }

    // The tools' states, whether they are listed, and the items left.
    static std::string Tools(CFerrandShow* show)
    {
        CGameScenario& scenario = *show->GetScenario();
        std::string tools;
        for (const char* name : {"tapadokorong", "uvegvago"}) {
            const CGameItem* tool = scenario.FindItem(name, -1);
            tools += std::to_string(tool->state) + (tool->inScene && !tool->notListed ? " listed" : " away") + ", ";
        }
        return tools + std::to_string(scenario.mHuntTotal - scenario.mFoundCount) + " left";
    }

    static bool GlowLit(CFerrandShow* show) { return show->GetScenario()->mPlaces.at(1)->glowing; }
};

TEST_F(FerrandShow, ItsWordsAndTheToolsFollowTheKeys)
{
    const char* away = "99 away, 99 away, 0 left";
    const char* inPlay = "3 listed, 3 listed, 2 left";
    const struct {
        const char* name;
        const char* opened;
        const char* collected;
        const char* unlocked;
        const char* lastDialog;
        const char* armEnabled;
        int items;
        const char* ticks;
        const char* collectedAfter;
        const char* unlockedAfter;
        const char* tools;
    } cases[] = {
        {"first visit, items left", "0", "0", "0", "0", "0", 1, "O - -", "0", "0", "99 away, 99 away, 1 left"},
        {"the hunt over, the arm not enabled", "1", "0", "0", "0", "0", 0, "S - -", "1", "0", away},
        // The tools come into play with the words, and are the hunt's last.
        {"the arm enabled before the hunt's end", "1", "0", "0", "0", "1", 0, "U - -", "0", "1", inPlay},
        {"a later visit, the arm enabled since", "1", "1", "0", "0", "1", 0, "U - -", "1", "1", inPlay},
        {"a later visit, the arm still not enabled", "1", "1", "0", "0", "0", 0, "S - -", "1", "0", away},
        {"a later visit, the arm announced before", "1", "1", "1", "0", "1", 0, "- - -", "1", "1", away},
        {"the last words said for good", "1", "1", "0", "1", "0", 0, "- - -", "1", "0", away},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeys(c.opened, c.collected, c.unlocked, c.lastDialog, c.armEnabled, "0");
        CFerrandShow* show = Open(c.items);
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(Ticks(show, 3), c.ticks);
        EXPECT_EQ(Key("FerrandOpened"), "1");
        EXPECT_EQ(Key("FerrandAllItemCollected"), c.collectedAfter);
        EXPECT_EQ(Key("FerrandSecondDlg"), c.unlockedAfter);
        EXPECT_EQ(Tools(show), c.tools);
        EXPECT_FALSE(GlowLit(show)) << "the case glows only with its tools at hand";
        Leave();
    }
}

// With the arm out of reach, the words send the player on to the Ixtlacoya
// room only while it has more to show, to its calendar stone while that is
// still to play.
TEST_F(FerrandShow, TheWordsOfNothingMoreLeadOnOnlyToARoomWithMoreToShow)
{
    const char* const ixtlacoyaDone[] = {"IxtlacoyaAllItemCollected", "IxtlacoyaPushBackFinished",
                                         "Ixtlacoya_minigame_finish", "IxtlacoyaLastDialogSaid"};
    const struct {
        const char* done;
        const char* stonePlayed;
        const char* said;
    } rooms[] = {{"0", "0", "S"}, {"0", "1", "N"}, {"1", "1", "M"}};
    for (const auto& [done, stonePlayed, said] : rooms) {
        SCOPED_TRACE(std::string(done) + stonePlayed);
        for (const char* key : ixtlacoyaDone)
            SetState(key, done);
        SetState("Ixtlacoya_minigame_finish", stonePlayed);
        for (const char* collected : {"0", "1"}) {
            SetKeys("1", collected, "0", "0", "0", "0");
            CFerrandShow* show = Open(0);
            ASSERT_NE(show, nullptr);
            EXPECT_EQ(Ticks(show, 1), said) << "the list found " << (*collected == '1' ? "before" : "now");
            Leave();
        }
    }
}

TEST_F(FerrandShow, TheToolsFoundAfterAnUnlockAtTheHuntsEndSayTheCaseOpens)
{
    SetKeys("1", "0", "0", "0", "1", "0");
    CFerrandShow* show = Open(0);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(Ticks(show, 1), "U");
    CGameScenario& scenario = *show->GetScenario();
    scenario.mFoundCount = scenario.mHuntTotal;
    SetFlight(true);
    EXPECT_EQ(Ticks(show, 1), "-");
    SetFlight(false);
    EXPECT_EQ(Ticks(show, 2), "R -");
    EXPECT_EQ(Key("FerrandAllItemCollected"), "1");
}

// Closed over unread, the words that brought the tools come back as the
// scene is resumed with them in its hunt, before they can be found: not
// once they are found, when "find them" would no longer be true.
TEST_F(FerrandShow, TheArmsWordsLeftUnreadComeBackBeforeItsToolsAreFound)
{
    SetKeys("1", "0", "0", "0", "1", "0");
    CFerrandShow* show = Open(1);
    ASSERT_NE(show, nullptr);
    // The hunt as the resume restores it: a thing and both tools to find.
    CGameScenario& scenario = *show->GetScenario();
    for (const char* name : {"tapadokorong", "uvegvago"}) {
        CGameItem* tool = scenario.FindItem(name, -1);
        tool->state = 3;
        tool->inScene = 1;
        tool->notListed = false;
        ++scenario.mHuntTotal;
    }
    EXPECT_EQ(Ticks(show, 1), "U");
    EXPECT_EQ(Key("FerrandSecondDlg"), "1");
}

TEST_F(FerrandShow, TheOpenPlaceLeadsToTheArmOnlyWhileItIsEnabledAndUnfinished)
{
    Carry("tapadokorong uvegvago");
    const struct {
        const char* armEnabled;
        const char* armFinished;
        bool open;
    } cases[] = {{"1", "0", true}, {"0", "0", false}, {"1", "1", false}, {"", "0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.armEnabled) + "/" + c.armFinished);
        SetKeys("1", "1", "1", "1", c.armEnabled, c.armFinished);
        CFerrandShow* show = Open(0);
        ASSERT_NE(show, nullptr);
        // A click elsewhere keeps the glow lit while the way is open.
        show->OnMouseUp(kBeside);
        EXPECT_EQ(GlowLit(show), c.open);
        show->OnMouseUp(kOpen);
        EXPECT_EQ(texts.Take(), c.open ? "SwapToModal(\"scripts/ferrandarm.lua\");" : "");
        Leave();
    }
}

TEST_F(FerrandShow, TheOpenPlaceLeadsToTheArmOnlyWithTheToolsItAsksFor)
{
    // Without them, the words name the tools still to find. The cup on the
    // pane with the cutter gone is a game that lost the cutter to the glass's
    // opening before the two were kept together: the glass counts as open.
    const struct {
        const char* carried;
        const char* cupPut;
        const char* glassOpened;
        const char* toFind;
    } cases[] = {{"tapadokorong uvegvago", "0", "0", nullptr},
                 {"tapadokorong", "0", "0", "the cutter"},
                 {"uvegvago", "0", "0", "the cup"},
                 {"", "0", "0", "the cup and the cutter"},
                 {"uvegvago", "1", "0", nullptr},
                 {"", "1", "0", nullptr},
                 {"", "1", "1", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + "/" + c.cupPut + "/" + c.glassOpened);
        SetKeys("1", "1", "1", "1", "1", "0");
        SetState("GlassSuckerPut", c.cupPut);
        SetState("FerrandArmGlassOpened", c.glassOpened);
        Game().ClearInventory();
        Carry(c.carried);
        CFerrandShow* show = Open(0);
        ASSERT_NE(show, nullptr);
        TakeBodies();
        show->OnMouseUp(kOpen);
        if (!c.toFind)
            EXPECT_EQ(texts.Take(), "SwapToModal(\"scripts/ferrandarm.lua\");");
        else
            EXPECT_EQ(texts.Take(), "DisplayDialog{'scripts/general_text_box.lua',body='W', arg1=\"" +
                                        std::string(c.toFind) + "\", asked=true};");
        Leave();
    }
}

TEST_F(FerrandShow, TheBaseAndGlowSpritesAreDrawnOnceAndTheGlowsSwingByAHundredthATick)
{
    // The first and third glow rise, the second falls.
    TScriptedDraws draws({0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu});
    SetKeys("1", "1", "0", "1", "0", "0");
    CFerrandShow* show = Open(0);
    ASSERT_NE(show, nullptr);
    DrawWindows();
    // Glow 0 starts dark: nothing of it shows; glow 1 at full.
    EXPECT_NE(Frame().At(40, 110), kGlowColours[0]);
    EXPECT_EQ(Frame().At(70, 110), kGlowColours[1]);
    EXPECT_EQ(Frame().At(10, 110), kBase);

    show->OnTimer();
    EXPECT_FLOAT_EQ(show->GlowLevel(0), 0.01f);
    EXPECT_FLOAT_EQ(show->GlowLevel(1), 0.99f);
    EXPECT_FLOAT_EQ(show->GlowLevel(2), 0.51f);
    // Each swings between its bounds, turning within a tick of each.
    float low[3] = {1, 1, 1}, high[3] = {0, 0, 0};
    for (int tick = 0; tick < 250; ++tick) {
        show->OnTimer();
        for (size_t glow = 0; glow < 3; ++glow) {
            low[glow] = std::min(low[glow], show->GlowLevel(glow));
            high[glow] = std::max(high[glow], show->GlowLevel(glow));
        }
    }
    for (size_t glow = 0; glow < 3; ++glow) {
        EXPECT_NEAR(low[glow], 0.0f, 0.011f);
        EXPECT_NEAR(high[glow], 1.0f, 0.011f);
    }
}

// The case's pane is drawn while the close-up has not cut it out, and the
// glint lying on it with it; once it is out, neither is, and a glint off
// the pane shines on.
TEST_F(FerrandShow, ThePaneAndTheGlintOnItAreDrawnOnlyUntilThePaneIsCutOut)
{
    constexpr uint32_t kPane = 0xFF4080A0u;
    AddPicture("images/pane.png", 40, 40, kPane);
    // The pane under the second glow, which starts at full; the third, off
    // the pane, starts half lit.
    TScriptedDraws draws({0xFFFFFFFFu, 0x7FFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFFFFFFu, 0xFFFFFFFFu});
    std::vector<uint32_t> offThePane;
    const std::string pane =
        ", sprites = { 'images/base', 0, 100, 0, 0, 'images/glow0', 30, 100, 0, 0, "
        "'images/glow1', 60, 100, 0, 0, 'images/glow2', 90, 100, 0, 0, 'images/pane', 50, 90, 0, 0 }, "
        "shownWhile = { 'images/pane', 'FerrandArmGlassOpened', '0' }";
    for (const char* glassOpened : {"0", "1"}) {
        SCOPED_TRACE(glassOpened);
        SetKeys("1", "1", "0", "1", "0", "0");
        SetState("FerrandArmGlassOpened", glassOpened);
        CFerrandShow* show = Open(0, pane);
        ASSERT_NE(show, nullptr);
        DrawWindows();
        const bool shut = std::string(glassOpened) == "0";
        // The pane where no glint lies over it, and the glint on it.
        EXPECT_EQ(Frame().At(55, 95) == kPane, shut);
        EXPECT_EQ(Frame().At(70, 110) == kGlowColours[1], shut);
        offThePane.push_back(Frame().At(100, 110));
        Leave();
    }
    EXPECT_NE(offThePane[0], kBase);
    EXPECT_EQ(offThePane[0], offThePane[1]);
}

}  // namespace

TEST_F(FerrandShow, ALayersAnimationsLieUnderItsItemsAndTheLayerPastTheLastPictureIsDrawn)
{
    constexpr uint32_t kLayer = 0xFF102030u, kAnimation = 0xFF00C000u, kItem = 0xFFC00000u;
    AddPicture("images/layer.png", 256, 192, kLayer);
    AddPicture("images/anim_000.png", 40, 40, kAnimation);
    AddPicture("images/sprites/block.png", 20, 20, kItem);
    SetKeys("1", "0", "0", "0", "0", "0");
    // One background picture, layer 0: the animation and an item over it
    // on layer 0, another item on layer 1.
    const std::string table = "scenarioID = 10004, BGlayers = { 0, 'images/layer', 0, 0 },"
                              "specialanims = { 'anim', 'images/anim_', 20, 20, 0, 0, 0, 0, 0, 0 },"
                              "ItemList = { 'over', '', 30, 30, 'block', 0, 5, 1, '', '', '', '', "
                              "             'past', '', 100, 30, 'block', 1, 5, 1, '', '', '', '' }";
    CFerrandShow* show = OpenScene<CFerrandShow>("ferrandshowwindow", table);
    ASSERT_NE(show, nullptr);
    DrawWindows();
    EXPECT_EQ(Frame().At(25, 25), kAnimation);
    EXPECT_EQ(Frame().At(40, 40), kItem);
    EXPECT_EQ(Frame().At(110, 40), kItem);
    EXPECT_EQ(Frame().At(150, 100), kLayer);
}
