// The content checker on tiny asset trees: each fault is reported with the
// script's file and line, and what is there (in any case, with the
// game's picture endings) passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/support/ToolRun.h"
#include "tools/common/ScriptTokens.h"
#include "tools/contentcheck/ContentChecker.h"

namespace {

// Builds the string table as spreadsheet XML, one row a label with the name in the first cell and
// the text in the second. Nothing is escaped, so labels and values must not contain "<" or "&".
std::string Sheet(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Workbook><Worksheet><Table>\n";
    for (const auto& [label, value] : rows)
        text += "<Row><Cell><Data>" + label + "</Data></Cell><Cell><Data>" + value + "</Data></Cell></Row>\n";
    return text + "</Table></Worksheet></Workbook>\n";
}

// A tree holding everything the game's own code asks for, plus a few
// pictures, sounds and labels for the scripts of a test.
class ContentCheck : public ::testing::Test {
protected:
    ContentCheck()
    {
        // Everything in RequiredNames is supplied, so a test sees complaints only about what it
        // adds or removes. Pictures and animations are listed without an ending, which is added
        // here. Empty pictures are enough, because the checker is expected to pass them.
        for (const TRequiredName& required : RequiredNames()) {
            if (required.kind == TReferenceKind::Label)
                labels.push_back({required.name, "text"});
            else if (required.kind == TReferenceKind::Picture)
                folder.Write(std::string(required.name) + ".png", "");
            else if (required.kind == TReferenceKind::Animation)
                folder.Write(std::string(required.name) + ".xml", "");
            else
                folder.Write(required.name, "-- nothing\n");
        }
        labels.push_back({"menu_button", "Menu"});
        labels.push_back({"greeting", "Hello %menu_button%"});
        // This text names a label that does not exist. The entry alone draws no complaint, as the
        // passing test shows; only a script that uses "broken" does.
        labels.push_back({"broken", "Hello %nowhere%"});
        // The capitals are deliberate test data: a script below asks for this picture in lower
        // case and without its ending.
        folder.Write("images/backgrounds/Hall/Hall.PNG", "");
        folder.Write("images/title.jpg", "");
        folder.Write("images/splash/01.png", "");
        folder.Write("anims/door.xml", "");
        folder.Write("audio/sfx/click.ogg", "");
        folder.Write("scripts/menu.lua", "MakeDialog{}\n");
    }

    std::vector<std::string> Check()
    {
        // The table is written only now, so a test can still change labels before it calls Check.
        folder.Write("strings.xml", Sheet(labels));
        TContentChecker checker;
        const bool passed = checker.Check(folder.Path());
        // The result and the list must tell the same story: true exactly when there are no
        // complaints.
        EXPECT_EQ(passed, checker.Complaints().empty());
        return checker.Complaints();
    }

    TScratchFolder folder;
    std::vector<std::pair<std::string, std::string>> labels;
};

TEST_F(ContentCheck, WhatIsThereInAnyCaseAndWithThePictureEndingsPasses)
{
    // Each line holds a form that must pass. The image in the comment is ignored,
    // "assets/images/Title" finds images/title.jpg, and "#Plain words" and "12.5" are not looked
    // up as labels. Strings joined with ".." are not checked as names either: neither "images/"
    // nor "greet" is reported. Splash entries come in groups of eight, where one string may list
    // several scripts or carry BG_FILE= with a picture.
    folder.Write("scripts/screen.lua", R"(-- image = "images/in_a_comment"
MakeDialog{
  Bitmap{ image = "images/backgrounds/hall/hall", mask = "assets/images/Title" },
  Button{ graphics = { "images/title.jpg", "images/title" }, sound = "audio/sfx/click.ogg",
    Text{ label = "menu_button" }, Text{ label = "#Plain words" }, Text{ label = "12.5" } },
  Window{ sprites = { "anims/door", 1, 2, 3, 1 }, layers = { { "images/title", "", 0, 0, 1 } } },
  Window{ image = "images/" .. name, label = GetLabelName(), dialogTxt = "greet" .. "ing" },
}
local text = GetString( "greeting" )
SplashList = { "opening", "images/splash/", "scripts/menu.lua", "", "scripts/menu.lua, scripts/menu.lua",
               "ID=FLASH_S01,BG_FILE=images/title", "audio/sfx/click.ogg", "" }
DisplayDialog{ "scripts/menu.lua", body = "not a file" }
)");
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

TEST_F(ContentCheck, EachMissingThingIsReportedWithItsFileAndLine)
{
    folder.Write("scripts/screen.lua", R"(MakeDialog{
  Bitmap{ image = "images/backgrounds/hall/hal" },
  Button{ graphics = { "images/title", "images/titel" },
    rolloversound = "audio/sfx/clack.ogg", Text{ label = "menu_buton" } },
  Window{ sprites = { "images/title", 1, 2, 3, 0, "anims/dor", 1, 2, 3, 1 } },
  Window{ layers = { { "images/x", "", 0, 0, 1 } }, font = { "fonts/none.mvec", 20 }, dialogTxt = "broken" },
  Window{ particles = { "Spark", "spark.fx", "true", 0, 0, 1, 1, 1, "", "", 1, "audio/sfx/click.ogg", "", 1 } },
}
SetBitmap( "background", "images/gone" )
SplashList = {
  "opening", "images/nosplash/", "scripts/nomenu.lua", "", "scripts/menu.lua,scripts/b.lua", "BG_FILE=images/bg", "", "",
  "story", "images/story", "trailer.swf", "", "", "", "", "audio/story.ogg",
}
DisplayDialog{ "scripts/nodialog.lua" }
)");
    const std::vector<std::string> expected = {
        "scripts/screen.lua:2: no picture \"images/backgrounds/hall/hal\" (nor with \".png\" or \".jpg\")",
        "scripts/screen.lua:3: no picture \"images/titel\" (nor with \".png\" or \".jpg\")",
        "scripts/screen.lua:4: no file \"audio/sfx/clack.ogg\"",
        "scripts/screen.lua:4: label \"menu_buton\" is not in strings.xml (or its text names a label that is not)",
        "scripts/screen.lua:5: no picture or animation \"anims/dor\"",
        "scripts/screen.lua:6: no picture \"images/x\" (nor with \".png\" or \".jpg\")",
        "scripts/screen.lua:6: no file \"fonts/none.mvec\"",
        "scripts/screen.lua:6: label \"broken\" is not in strings.xml (or its text names a label that is not)",
        "scripts/screen.lua:7: no particle script \"spark.fx\" (nor under \"fx/\")",
        "scripts/screen.lua:9: no picture \"images/gone\" (nor with \".png\" or \".jpg\")",
        "scripts/screen.lua:11: no files in the folder \"images/nosplash/\"",
        "scripts/screen.lua:11: no file \"scripts/nomenu.lua\"",
        "scripts/screen.lua:11: no file \"scripts/b.lua\"",
        "scripts/screen.lua:11: no picture \"images/bg\" (nor with \".png\" or \".jpg\")",
        "scripts/screen.lua:12: no picture \"images/story\" (nor with \".png\" or \".jpg\")",
        "scripts/screen.lua:12: no file \"audio/story.ogg\"",
        "scripts/screen.lua:14: no file \"scripts/nodialog.lua\"",
    };
    EXPECT_EQ(Check(), expected);
}

TEST_F(ContentCheck, AScriptThatDoesNotCompileIsReportedAtItsLine)
{
    folder.Write("scripts/broken.lua", "MakeDialog{\n  Window{ x = 1 }\n  Window{ y = 2 },\n}\n");
    const std::vector<std::string> complaints = Check();
    ASSERT_EQ(complaints.size(), 1u);
    // Finding the text at position 0 makes this a test of how the complaint begins; the compiler's
    // own wording after the line number is left open.
    EXPECT_EQ(complaints[0].rfind("scripts/broken.lua:3:", 0), 0u) << complaints[0];
}

TEST_F(ContentCheck, WhatTheGameAsksForIsReportedWhenMissing)
{
    // The constructor adds the required labels first, so the front entry is the first label in
    // RequiredNames, expected to be "windowtitle". Reordering that list would change which label
    // goes missing here.
    labels.erase(labels.begin());
    std::filesystem::remove(folder.Path() + "/images/backgrounds/main/cursors/cursor.png");
    const std::vector<std::string> expected = {
        "the game's code: no picture \"images/backgrounds/main/cursors/cursor\" (nor with \".png\" or \".jpg\")",
        "the game's code: label \"windowtitle\" is not in strings.xml (or its text names a label that is not)",
    };
    EXPECT_EQ(Check(), expected);
}

TEST_F(ContentCheck, ANameTheGameMatchesByItsBeginningMustNotBeginAnother)
{
    // The longer name is the one reported, together with the place of the shorter. Case is
    // ignored, so "MuseumBack" begins with "museum", and the two names may be in different files.
    folder.Write("scripts/a.lua", "Scene{ scenario_Name = \"sc1001\" }\n\nScene{ scenario_Name = \"museum\" }\n");
    folder.Write("scripts/b.lua", "Scene{ scenario_Name = \"sc10011\" }\nScene{ scenario_Name = \"MuseumBack\" }\n");
    folder.Write("scripts/splash.lua",
                 "SplashList = { \"story\", \"\", \"\", \"\", \"\", \"ID=FLASH_S1\", \"\", \"\",\n"
                 "  \"story2\", \"\", \"\", \"\", \"\", \"ID=FLASH_S2\", \"\", \"\" }\n");
    // The complaint for b.lua:2 comes before that for b.lua:1, so this check does not report in
    // line order.
    const std::vector<std::string> expected = {
        "scripts/b.lua:2: scenario name \"MuseumBack\" begins with \"museum\" of scripts/a.lua:3",
        "scripts/b.lua:1: scenario name \"sc10011\" begins with \"sc1001\" of scripts/a.lua:1",
        "scripts/splash.lua:2: splash sequence name \"story2\" begins with \"story\" of scripts/splash.lua:1",
    };
    EXPECT_EQ(Check(), expected);
}

TEST(ScriptTokens, StringsAreReadAsTheRuntimeReadsThemAndCommentsAreDropped)
{
    std::vector<TScriptToken> tokens;
    std::string error;
    ASSERT_TRUE(TokenizeScript("x.lua",
                               "a = 'it\\'s\\n\\65' --[[ x = 'no'\n]] b = [[\nlong [[nested]]\n]]\n"
                               "c = \"two\\\nlines\" -- d = 'no'\n1.5e-3 .. x ~= y",
                               tokens, error))
        << error;
    std::vector<std::string> seen;
    for (const TScriptToken& t : tokens)
        seen.push_back(std::to_string(t.line) + ":" + t.text);
    const std::vector<std::string> expected = {"1:a",  "1:=", "1:it's\nA",    "2:b",      "2:=",  "2:long [[nested]]\n",
                                               "5:c",  "5:=", "5:two\nlines", "7:1.5e-3", "7:..", "7:x",
                                               "7:~=", "7:y"};
    EXPECT_EQ(seen, expected);

    const struct {
        const char* text;
        const char* error;
    } unfinished[] = {
        {"a = 1\nb = 'open\nc = 2", "x.lua:2: an unfinished string"},
        {"\n\nb = [[ never closed", "x.lua:3: an unfinished long string"},
        {"--[[ never\nclosed", "x.lua:2: an unfinished long comment"},
    };
    for (const auto& c : unfinished) {
        // The vector and the error text are shared by all cases, so tokens is emptied to start
        // each one afresh.
        tokens.clear();
        EXPECT_FALSE(TokenizeScript("x.lua", c.text, tokens, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ContentCheckProgram, ExitsWithTheFaultsOnItsErrorOutput)
{
    TScratchFolder folder;
    folder.Write("scripts/x.lua", "\nBitmap{ image = \"images/none\" }\n");
    const TToolResult bad = RunTool(BuiltProgram("contentcheck") + " " + folder.Path());
    EXPECT_EQ(bad.status, 1);
    // The output is searched and not compared whole, because this tree also lacks the names the
    // game's code requires.
    EXPECT_NE(bad.said.find("scripts/x.lua:2: no picture \"images/none\""), std::string::npos) << bad.said;
    EXPECT_NE(bad.said.find("strings.xml: cannot be read as a string table"), std::string::npos) << bad.said;

    // A folder that does not exist ends with the same status 1 as faults in the content, so only
    // the message tells the two apart.
    const TToolResult missing = RunTool(BuiltProgram("contentcheck") + " " + folder.Path() + "/nowhere");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.said.find("nowhere is no folder"), std::string::npos) << missing.said;
}

}  // namespace
