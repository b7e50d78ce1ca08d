// The professor's notes: the page buttons by the number of pages, a page
// turn tick by tick, a book without its turning half pages, and the
// background under the book.

#include <string>

#include "game/dialogs/Notes.h"
#include "game/shell/GameMain.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

// Opens the notes book over a chosen number of entries and turns its pages with the script
// functions NextPage and PrevPage. The tests call OnTimer themselves, so a turn is counted in
// ticks and not in milliseconds. MakeNotes adds the entries to the game before it makes the
// window, whose buttons depend on their number. Page numbers start at 0, so the book opens at
// pages 0 and 1.
class NotesBook : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        StartGame(320, 240);
        AddPicture("images/notes/left.png", 150, 200, 0xFFE8DCC0);
        AddPicture("images/notes/right.png", 150, 200, 0xFFE0D4B4);
        AddPicture("images/notes/turn_left.png", 150, 200, 0xFFB0A080);
        AddPicture("images/notes/turn_right.png", 150, 200, 0xFFA09070);
    }

    // The rest of the table, if any, comes before the sprites.
    CNotes* MakeNotes(int pages, int sprites = 4, const std::string& table = "")
    {
        for (int i = 0; i < pages; ++i)
            Game().AddNotesEntry(TString::Format("page%d", i), nullptr, TString::Format("Page %d", i + 1));
        // The order matters: the tests take the turning halves from places 2 and 3 of the window's
        // sprites. Each picture is 150 wide, so the left ones end at x = 160, where the right ones
        // begin.
        const char* const entries[] = {
            "{ 'images/notes/left.png', 10, 20, 0 }", "{ 'images/notes/right.png', 160, 20, 0 }",
            "{ 'images/notes/turn_left.png', 10, 20, 1 }", "{ 'images/notes/turn_right.png', 160, 20, 1 }"};
        std::string list;
        // Takes the first entries only: with 3 sprites the right turning half is left out. Lua
        // allows the comma after the last one.
        for (int i = 0; i < sprites; ++i)
            list += std::string(entries[i]) + ",";
        Run("ProfNotes{ name = 'notes', x = 0, y = 0, w = 320, h = 240, " + table + " sprites = { " + list +
            " },"
            "  Button{ name = 'prev', x = 10, y = 220, w = 40, h = 20 },"
            "  Button{ name = 'next', x = 270, y = 220, w = 40, h = 20 } }()");
        return Find<CNotes>("notes");
    }
};

TEST_F(NotesBook, TheButtonsShowWhereThereArePagesToTurnTo)
{
    struct TCase {
        int pages;
        bool next;
    };
    // Two pages fill the open book, so there is nothing to turn to; a third needs another turn.
    for (const TCase& test : {TCase{2, false}, TCase{3, true}}) {
        // The entries belong to the game, which outlives the window, so it is reset before each
        // case adds its own.
        Game().ResetScenarios();
        ASSERT_NE(MakeNotes(test.pages), nullptr);
        EXPECT_FALSE(Shown("prev")) << test.pages;
        EXPECT_EQ(Shown("next"), test.next) << test.pages;
        CloseAll();
    }
}

TEST_F(NotesBook, ATurnEndsInItsTwentyFirstTickTwoPagesOn)
{
    CNotes* notes = MakeNotes(6);
    ASSERT_NE(notes, nullptr);
    const TSpritePtr& leftHalf = notes->GetSprites()[2];
    const TSpritePtr& rightHalf = notes->GetSprites()[3];
    Run("NextPage()");
    notes->OnTimer();
    // The right half page turns first, narrowed about its resting place.
    EXPECT_TRUE(rightHalf->IsVisible());
    EXPECT_FALSE(leftHalf->IsVisible());
    // The right half rests with its centre at 160 + 75 = 235. At 0.9 of its width it is 135 wide,
    // and the centre moves left by 7.5 to 227.5, so its left edge stays at 227.5 - 67.5 = 160, the
    // fold of the book.
    EXPECT_FLOAT_EQ(rightHalf->spec.transform.m[0][0], 0.9f);
    EXPECT_FLOAT_EQ(rightHalf->spec.transform.m[2][0], 235.0f - 7.5f);
    // During the turn the right side already counts as page 3, while the left side keeps page 0
    // until the turn is through.
    EXPECT_EQ(notes->GetRightPage(), 3);
    EXPECT_EQ(notes->GetLeftPage(), 0);
    // One tick has passed, so these 19 make 20; the turn is still on, now with the left half
    // showing.
    for (int tick = 2; tick <= 20; ++tick)
        notes->OnTimer();
    EXPECT_TRUE(notes->IsTurning());
    EXPECT_TRUE(leftHalf->IsVisible());
    notes->OnTimer();
    EXPECT_FALSE(notes->IsTurning());
    EXPECT_EQ(notes->GetLeftPage(), 2);
    EXPECT_EQ(notes->GetRightPage(), 3);
    EXPECT_TRUE(Shown("prev"));
    EXPECT_TRUE(Shown("next"));

    Run("PrevPage()");
    for (int tick = 1; tick <= 21; ++tick)
        notes->OnTimer();
    EXPECT_EQ(notes->GetLeftPage(), 0);
    EXPECT_EQ(notes->GetRightPage(), 1);
    EXPECT_FALSE(Shown("prev"));
}

TEST_F(NotesBook, WithoutBothHalfPagesNoPageTurnsOnScreen)
{
    CNotes* notes = MakeNotes(4, 3);
    ASSERT_NE(notes, nullptr);
    Run("NextPage()");
    for (int tick = 1; tick <= 5; ++tick)
        notes->OnTimer();
    // The point (40, 100) lies inside the left page, and the mask drops the alpha byte. A left
    // half drawn there would give 0xB0A080 instead.
    DrawWindows();
    // Where the left half page would lie, the left page of the book shows.
    EXPECT_EQ(Frame().At(40, 100) & 0xFFFFFF, 0xE8DCC0u);
    // The turn still runs its 21 ticks and moves the book two pages on, though no half page is
    // drawn.
    for (int tick = 6; tick <= 21; ++tick)
        notes->OnTimer();
    EXPECT_EQ(notes->GetLeftPage(), 2);
}

TEST_F(NotesBook, TheBackgroundLiesUnderTheBook)
{
    AddPicture("images/notes/cover.png", 300, 230, 0xFF604020);
    // The picture is named here without its ending. The point (5, 5) is outside both pages, so the
    // cover shows there, while (40, 100) is covered by the left page.
    ASSERT_NE(MakeNotes(2, 4, "bgimage = 'images/notes/cover', BGw = 300, BGh = 230,"), nullptr);
    DrawWindows();
    EXPECT_EQ(Frame().At(5, 5) & 0xFFFFFF, 0x604020u);
    EXPECT_EQ(Frame().At(40, 100) & 0xFFFFFF, 0xE8DCC0u);
}

}  // namespace
