// The instructions' pages: titles and texts from the string table's labels,
// pictures from the folder, the bounds and the buttons.

#include <string>

#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/Instructions.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

// Makes an instruction window over a small string table and three pictures held in memory, then
// turns its pages with the script functions InstructionNext and InstructionBack. SetUp gives the
// strings and pictures before it runs the window's script, since the pages are counted from them.
// The tests read the page number from the window itself, and what the player sees from its named
// child widgets.
class InstructionPages : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        // Two labels name a title and four name a text, in mixed case; page three has a text but
        // no title. FLASH_Other_Label must not add a title.
        StartGame(320, 240,
                  {{"FLASH_Instruction_1_Label", "Title one"},
                   {"FLASH_Instruction_1_Txt", "Text one"},
                   {"FLASH_instruction_2_txtlabel", "Title two"},
                   {"FLASH_Instruction_2_txt", "Text two"},
                   {"FLASH_Instruction_3_Txt", "Text three"},
                   {"FLASH_Other_Label", "Not a page"},
                   {"FLASH_Instruction_4_Txt", "Text four"}});
        AddPicture("images/instruction/english/a.png", 300, 40, 0xFF3070C0);
        AddPicture("images/instruction/english/b.png", 100, 40, 0xFF30C070);
        AddPicture("images/instruction/english/c.png", 100, 40, 0xFFC07030);
        Run("InstructionWindow{ name = 'instructions', x = 0, y = 0, w = 320, h = 240,"
            "  Bitmap{ name = 'InstructionImg', x = 0, y = 40 },"
            "  Text{ name = 'InstructionTitle', x = 0, y = 0, w = 320, h = 30 },"
            "  Text{ name = 'InstructionText', x = 0, y = 180, w = 320, h = 30 },"
            "  Button{ name = 'BackBtn', x = 0, y = 210, w = 60, h = 30 },"
            "  Button{ name = 'NextBtn', x = 260, y = 210, w = 60, h = 30 } }()");
        instructions = Find<CInstructions>("instructions");
    }

    std::string TextOf(const char* name) { return Find<TText>(name)->GetText().CStr(); }

    CInstructions* instructions = nullptr;
};

TEST_F(InstructionPages, ThreePicturesTwoTitlesAndFourTextsMakeFourPages)
{
    ASSERT_NE(instructions, nullptr);
    // The longest of the three lists sets the count: 3 pictures, 2 titles and 4 texts give 4
    // pages, numbered from 0.
    EXPECT_EQ(instructions->GetPageCount(), 4);
    EXPECT_EQ(TextOf("InstructionTitle"), "Title one");
    EXPECT_EQ(TextOf("InstructionText"), "Text one");
    EXPECT_TRUE(Shown("InstructionImg"));
    EXPECT_EQ(Find<TImage>("InstructionImg")->GetRect().left, 49);
    EXPECT_FALSE(Shown("BackBtn"));
    EXPECT_TRUE(Shown("NextBtn"));

    Run("InstructionNext()");
    // A label holding both words, in any case, is a title.
    EXPECT_EQ(TextOf("InstructionTitle"), "Title two");
    // From page 1 two more turns reach page 3, the last. It has neither picture nor title, so the
    // image must hide and the title go empty instead of keeping "Title two".
    Run("InstructionNext(); InstructionNext()");
    EXPECT_EQ(instructions->GetCurrentPage(), 3);
    EXPECT_FALSE(Shown("InstructionImg"));
    EXPECT_EQ(TextOf("InstructionTitle"), "");
    EXPECT_EQ(TextOf("InstructionText"), "Text four");
    EXPECT_TRUE(Shown("BackBtn"));
    EXPECT_FALSE(Shown("NextBtn"));
}

TEST_F(InstructionPages, TurningPastEitherEndStaysThere)
{
    Run("InstructionBack()");
    EXPECT_EQ(instructions->GetCurrentPage(), 0);
    EXPECT_EQ(TextOf("InstructionText"), "Text one");
    // Three turns reach the last page; the other two must leave both the page number and the text
    // alone.
    for (int i = 0; i < 5; ++i)
        Run("InstructionNext()");
    EXPECT_EQ(instructions->GetCurrentPage(), 3);
    EXPECT_EQ(TextOf("InstructionText"), "Text four");
}

}  // namespace
