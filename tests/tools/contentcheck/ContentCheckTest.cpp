// The content checker on tiny asset trees: each fault is reported with the
// script's file and line, and what is there (in any case, with the
// game's picture endings) passes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "tests/core/support/StringSheet.h"
#include "tests/support/FileContents.h"
#include "tests/tools/support/ToolRun.h"
#include "tools/common/ScriptTokens.h"
#include "tools/contentcheck/CardPictures.h"
#include "tools/contentcheck/ContentChecker.h"
#include "tools/contentcheck/ListLikeness.h"
#include "tools/contentcheck/TwinDecoys.h"
#include "tools/imaging/PngCodec.h"

namespace {

// A tree holding everything the game's own code asks for, plus a few
// pictures, sounds and labels for the scripts of a test.
class ContentCheck : public ::testing::Test {
protected:
    ContentCheck()
    {
        // The list comes from the checker itself, so a name added there is also added to this
        // tree. Pictures and animations are written as empty files, since these tests need them
        // only to exist; the last branch writes a Lua comment, which compiles if the name is a
        // script.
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
        // A text may name another label between percent signs. This one leads to a label that
        // exists, the next to one that does not, and so "broken" counts as missing although it is
        // in the table.
        labels.push_back({"greeting", "Hello %menu_button%"});
        labels.push_back({"broken", "Hello %nowhere%"});
        // The capitals and the ending .PNG are deliberate: the scripts ask for
        // images/backgrounds/hall/hall.
        folder.Write("images/backgrounds/Hall/Hall.PNG", "");
        folder.Write("images/title.jpg", "");
        folder.Write("images/splash/01.png", "");
        folder.Write("anims/door.xml", "");
        folder.Write("audio/sfx/click.ogg", "");
        folder.Write("scripts/menu.lua", "MakeDialog{}\n");
    }

    std::vector<std::string> Check()
    {
        // The string table is written only now, so a test can add or remove labels up to the
        // moment it calls Check.
        folder.Write("strings.xml", StringSheet(labels));
        TContentChecker checker;
        const bool passed = checker.Check(folder.Path());
        // The result and the list of complaints must agree in every test that comes through here.
        EXPECT_EQ(passed, checker.Complaints().empty());
        return checker.Complaints();
    }

    TScratchFolder folder;
    std::vector<std::pair<std::string, std::string>> labels;
};

TEST_F(ContentCheck, WhatIsThereInAnyCaseAndWithThePictureEndingsPasses)
{
    // Things that must not be taken for missing names: a path in a comment, a label text beginning
    // with "#", a number as a label, empty strings, and the body of a dialog. A name joined with
    // ".." is not judged by its pieces, so neither "images/" nor "greet" is reported. One entry of
    // SplashList may also hold several scripts separated by commas.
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
    // The raw string begins with MakeDialog on its first line, so the lines of the expected
    // messages can be counted straight down the text. Names that exist stand between the missing
    // ones, such as images/title before images/titel, and must stay out of the list.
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
    // The next line reads the first complaint, so the test has to stop here if there is none.
    ASSERT_EQ(complaints.size(), 1u);
    // Searching backwards from position 0 finds the text only at the very start; the wording after
    // the line number is the compiler's and is left open.
    EXPECT_EQ(complaints[0].rfind("scripts/broken.lua:3:", 0), 0u) << complaints[0];
}

TEST_F(ContentCheck, WhatTheGameAsksForIsReportedWhenMissing)
{
    // The constructor adds the required labels before its own, so the first one is a label the
    // game asks for. It is windowtitle as long as the checker lists that label first.
    labels.erase(labels.begin());
    // The constructor made this file from the required name and ".png"; the message gives the name
    // without the ending.
    std::filesystem::remove(folder.Path() + "/images/backgrounds/main/cursors/cursor.png");
    // These names are written in no script, so the complaint names the game's code in place of a
    // file and line.
    const std::vector<std::string> expected = {
        "the game's code: no picture \"images/backgrounds/main/cursors/cursor\" (nor with \".png\" or \".jpg\")",
        "the game's code: label \"windowtitle\" is not in strings.xml (or its text names a label that is not)",
    };
    EXPECT_EQ(Check(), expected);
}

TEST_F(ContentCheck, ANameTheGameMatchesByItsBeginningMustNotBeginAnother)
{
    folder.Write("scripts/a.lua", "Scene{ scenario_Name = \"sc1001\" }\n\nScene{ scenario_Name = \"museum\" }\n");
    folder.Write("scripts/b.lua", "Scene{ scenario_Name = \"sc10011\" }\nScene{ scenario_Name = \"MuseumBack\" }\n");
    // A splash sequence takes eight entries, so "story2" is the first entry of the second one. The
    // two IDs differ only in their last character and neither begins the other.
    folder.Write("scripts/splash.lua",
                 "SplashList = { \"story\", \"\", \"\", \"\", \"\", \"ID=FLASH_S1\", \"\", \"\",\n"
                 "  \"story2\", \"\", \"\", \"\", \"\", \"ID=FLASH_S2\", \"\", \"\" }\n");
    // The complaints come in the order of the names and not of the lines: museum is before sc1001
    // although b.lua has sc10011 first.
    const std::vector<std::string> expected = {
        "scripts/b.lua:2: scenario name \"MuseumBack\" begins with \"museum\" of scripts/a.lua:3",
        "scripts/b.lua:1: scenario name \"sc10011\" begins with \"sc1001\" of scripts/a.lua:1",
        "scripts/splash.lua:2: splash sequence name \"story2\" begins with \"story\" of scripts/splash.lua:1",
    };
    EXPECT_EQ(Check(), expected);
}

TEST_F(ContentCheck, WhatASharedBuilderNamesIsCheckedWhereAScreenCallsIt)
{
    // The builder joins the picture's name from t.element, so no finished name can be read in this
    // script; it exists only once a screen calls Door with its element.
    folder.Write("scripts/mainloop.lua", R"(function Door( t )
  return doorwindow{ name = t.element .. "_door", bgimage = "images/backgrounds/" .. t.element .. "_door/room",
                     Text{ label = "menu_button" } }
end
)");
    // Only the hall gets a picture, so the same builder passes for one door and fails for another.
    folder.Write("images/backgrounds/hall_door/room.png", "");
    folder.Write("scripts/hall_door.lua",
                 "-- the hall's door\nMakeDialog{\n  Door{ element = \"hall\", scenarioID = 1 },\n}\n");
    folder.Write("scripts/yard_door.lua", "MakeDialog{\n  Door{ element = \"yard\", scenarioID = 2 },\n}\n");
    // The door itself is in order here; the error raised after it is reported like any other
    // fault, with its line and its own text.
    folder.Write("scripts/gate_door.lua",
                 "Door{ element = \"hall\", scenarioID = 3 }\nerror( \"the gate is shut\" )\n");
    const std::vector<std::string> expected = {
        "scripts/gate_door.lua:2: the gate is shut",
        "scripts/yard_door.lua:2: no picture \"images/backgrounds/yard_door/room\" (nor with \".png\" or \".jpg\")",
    };
    EXPECT_EQ(Check(), expected);
}

// The game's own temple door builder, with the air temple's door: a
// picture of the door's own folder that is missing is named at the door.
TEST_F(ContentCheck, ATempleDoorsMissingPictureIsReportedAtItsScript)
{
    // The scripts are copied from the source tree's assets, so this test follows changes made to
    // them there.
    for (const char* script : {"scripts/mainloop.lua", "scripts/air_temple_door.lua"})
        folder.Write(script, FileContents(std::string(TW_SOURCE_DIR) + "/assets/" + script));
    folder.Write("images/backgrounds/air_temple_door/room.png", "");
    // Four stones are written and the fifth, whirl, is left out, which makes it the one complaint
    // to expect.
    for (const char* stone : {"feather", "cloud", "bird", "wind"})
        folder.Write(std::string("images/sprites/air_temple_door/") + stone + ".png", "");
    std::vector<std::string> doorComplaints;
    // The real mainloop.lua may name things that this small tree does not have, so only complaints
    // that mention the door are kept.
    for (const std::string& complaint : Check())
        if (complaint.find("air_temple_door") != std::string::npos)
            doorComplaints.push_back(complaint);
    const std::vector<std::string> expected = {
        "scripts/air_temple_door.lua:5: no picture \"images/sprites/air_temple_door/whirl\" (nor with \".png\" or "
        "\".jpg\")"};
    EXPECT_EQ(doorComplaints, expected);
}

TEST_F(ContentCheck, EveryListPictureIsOneColourOverItsShape)
{
    // A 6 x 6 ink square on a faint rim of another colour (a soft edge's
    // rounding); the vase's lower half painted another colour.
    const auto picture = [this](const std::string& name, bool twoColours) {
        TImage image(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The rim is the outermost ring of pixels, which leaves x and y 1..6 for the ink.
                const bool rim = x == 0 || y == 0 || x == 7 || y == 7;
                const float alpha = rim ? 0.3f : 1.0f;
                // The second colour fills rows 5 and 6 of the ink, so the first pixel to differ is
                // (1, 5), the one the message names.
                const float red = rim ? 0.9f : (twoColours && y > 4 ? 0.6f : 0.16f);
                float* pixel = image.At(x, y);
                // Colours are stored multiplied by their alpha. The rim's red is therefore 0.9*0.3
                // = 0.27 in the image but still stands for 0.9.
                pixel[0] = red * alpha;
                pixel[1] = 0.1f * alpha;
                pixel[2] = 0.07f * alpha;
                pixel[3] = alpha;
            }
        std::string error;
        // folder.Write makes an empty file and returns its path, and the picture is then written
        // over it.
        EXPECT_TRUE(WritePng(folder.Write(name, ""), image, error)) << error;
    };
    picture("images/listsprites/room/cup.png", false);
    picture("images/listsprites/room/vase.png", true);
    // The same two colours outside images/listsprites are no fault, so this file must bring no
    // complaint.
    picture("images/sprites/room/vase.png", true);
    folder.Write("images/listsprites/room/jug.png", "not a picture");
    const std::vector<std::string> complaints = Check();
    // The cup is not among them: its faint rim has another red, but that must not count as a
    // second colour.
    ASSERT_EQ(complaints.size(), 2u);
    EXPECT_EQ(complaints[0].rfind("images/listsprites/room/jug.png: ", 0), 0u) << complaints[0];
    // The colours are the ink values times 255 in hexadecimal: 0.6 gives 153 or 99, 0.16 gives 41
    // or 29, 0.1 gives 26 or 1a and 0.07 gives 18 or 12.
    EXPECT_EQ(complaints[1], "images/listsprites/room/vase.png: a list picture in more than one colour (#991a12 at "
                             "(1, 5) beside #291a12 at (1, 1)): the list shows an item's shape alone, in one colour");
}

// A scene of the content sources: a jar and a cup on its list (the cup cut
// from the library's), a crate kept out of the lists, and a shelf layer
// holding a smaller, tinted and turned jar, the cup's clip art, a pot and
// a flower.
class TwinDecoys : public ::testing::Test {
protected:
    TwinDecoys()
    {
        // A script with an empty item list must be passed over without a complaint.
        folder.Write("scripts/menu.lua", "MakeDialog{ Window{ name = \"menu\", ItemList = { } } }\n");
        folder.Write("scripts/room.lua",
                     "MakeDialog{\n"
                     "  roomwindow{ name = \"room\", scenarioID = 10050, w = 64, h = 48,\n"
                     "    bgimage = \"images/backgrounds/room/bare\", BGw = 64, BGh = 48,\n"
                     "    BGlayers = { 0, \"images/backgrounds/room/shelf\", 0, 0 },\n"
                     "    ItemList = {\n"
                     "      \"jar\", \"\", 10, 10, \"room/jar\", 0, 3, 1, \"\", \"\", \"\", \"\",\n"
                     "      \"cup\", \"\", 20, 10, \"room/cup\", 0, 1, 1, \"\", \"\", \"\", \"\",\n"
                     "      \"crate\", \"\", 30, 10, \"room/crate\", 0, 99, 1, \"\", \"\", \"\", \"\",\n"
                     "      \"jar_shd\", \"\", 12, 12, \"room/jar_shd\", 0, 99, 1, \"\", \"\", \"\", \"\",\n"
                     "    } },\n"
                     "  SceneBars()\n"
                     "}\n");
        // The path is taken from the scene's own folder, so it leads to images/parts/jar.svg, the
        // form in which the complaints name it.
        folder.Write("images/sprites/room/jar.scene", "size 40 60\ndrawing ../../parts/jar.svg x=20 y=58 h=56\n");
        folder.Write("images/sprites/room/crate.scene", "size 40 40\ndrawing ../../parts/crate.svg x=20 y=38 h=36\n");
        // The cup has no scene in this room. The rule says that its picture is fitted from the
        // library's cup.png, whose scene in turn draws kitchen/cup.svg, and this chain is the only
        // way to the cup's drawing.
        folder.Write("images/sprites/room/room.rules",
                     "fit images/sprites/room/cup.png images/sprites/library/cup.png 30 30\n");
        folder.Write("images/sprites/library/cup.scene", "size 120 120\nclipart kitchen/cup.svg x=60 y=118 h=110\n");
        folder.Write("images/backgrounds/room/bare.svg", "<svg/>\n");
    }

    std::vector<std::string> Twins(const std::string& shelf)
    {
        folder.Write("images/backgrounds/room/shelf.scene", "size 64 48\n# the shelf\n" + shelf);
        return TwinDecoyComplaints(folder.Path());
    }

    TScratchFolder folder;
};

TEST_F(TwinDecoys, ObjectsOfOtherDrawingsPass)
{
    // Neither drawing is used by the jar or the cup; being unlisted is no fault by itself.
    EXPECT_EQ(Twins("drawing ../../parts/pot.svg x=10 y=40 h=20\n"
                    "clipart plants/flower.svg x=30 y=40 h=20 tint=#3a6a7a\n"),
              std::vector<std::string>{});
}

TEST_F(TwinDecoys, AnUnlistedTwinIsNamedWithTheListedItemWhateverItsSizeColourOrTurn)
{
    // The crate is drawn anew from the cup's clip art, so an item kept out of the list becomes a
    // twin as well as the objects of the shelf.
    folder.Write("images/sprites/room/crate.scene", "size 40 40\nclipart kitchen/cup.svg x=20 y=38 h=36\n");
    const std::vector<std::string> expected = {
        "images/backgrounds/room/shelf.scene:4: drawing ../../parts/jar.svg is an unlisted twin of the listed jar "
        "(scripts/room.lua:6), both drawn from images/parts/jar.svg: the list's silhouette fits either",
        "images/backgrounds/room/shelf.scene:3: clipart kitchen/cup.svg is an unlisted twin of the listed cup "
        "(scripts/room.lua:7), both drawn from the clip art kitchen/cup.svg: the list's silhouette fits either",
        "scripts/room.lua:8: the item crate is an unlisted twin of the listed cup (scripts/room.lua:7), both drawn "
        "from the clip art kitchen/cup.svg: the list's silhouette fits either",
    };
    EXPECT_EQ(Twins("clipart kitchen/cup.svg x=50 y=40 h=12 flip\n"
                    "drawing ../../parts/jar.svg x=10 y=40 h=20 tint=#3a6a7a tintstrength=0.6 turn=-20\n"
                    "drawing ../../parts/pot.svg x=30 y=40 h=20\n"),
              expected);
}

// A scene whose list holds a jar of our own drawing and a cup cut from the
// library's, opening two cards: the note, drawn as the test gives it, and
// a card with no source.
class CardPictures : public ::testing::Test {
protected:
    CardPictures()
    {
        folder.Write("scripts/room.lua",
                     "MakeDialog{\n"
                     "  roomwindow{ name = \"room\", scenarioID = 10050, w = 64, h = 48,\n"
                     "    bgimage = \"images/backgrounds/room/bare\", BGw = 64, BGh = 48,\n"
                     "    scenario_variables = {\n"
                     "      \"comicswindow\", \"str\", \"'scripts/comics.lua', name='note'\",\n"
                     "      \"comicswindowlost\", \"str\", \"'scripts/comics.lua', name = 'lost'\",\n"
                     "    },\n"
                     "    ItemList = {\n"
                     "      \"jar\", \"\", 10, 10, \"room/jar\", 0, 3, 1, \"\", \"\", \"\", \"\",\n"
                     "      \"cup\", \"\", 20, 10, \"room/cup\", 0, 3, 1, \"\", \"\", \"\", \"\",\n"
                     "    } },\n"
                     "  SceneBars()\n"
                     "}\n");
        folder.Write("images/sprites/room/jar.scene", "size 40 60\ndrawing ../../parts/jar.svg x=20 y=58 h=56\n");
        // As with the twins, the way from the listed cup to its clip art goes through this rule
        // and the library's scene.
        folder.Write("images/sprites/room/room.rules",
                     "fit images/sprites/room/cup.png images/sprites/library/cup.png 30 30\n");
        folder.Write("images/sprites/library/cup.scene", "size 120 120\nclipart kitchen/cup.svg x=60 y=118 h=110\n");
        folder.Write("images/backgrounds/room/bare.svg", "<svg/>\n");
    }

    std::vector<std::string> Complaints(const std::string& note)
    {
        folder.Write("images/comics/note.scene", "size 80 60\n# the note\n" + note);
        return CardPictureComplaints(folder.Path());
    }

    TScratchFolder folder;
};

// What the place kept, however sized or tinted, passes; a thing of another
// drawing is named at its line, and so is the card without a source.
TEST_F(CardPictures, ACardPicturesOnlyTheThingsOfItsScenesList)
{
    const std::string lost = "scripts/room.lua:6: the card images/comics/lost has no source";
    // From images/comics the path ../parts/jar.svg leads to the same file as ../../parts/jar.svg
    // does from the sprite's folder, so files must be compared and not the paths as written.
    EXPECT_EQ(Complaints("clipart kitchen/cup.svg x=20 y=50 h=20 tint=#8a6030\n"
                         "drawing ../parts/jar.svg x=50 y=50 h=30\n"),
              std::vector<std::string>{lost});
    const std::vector<std::string> expected = {
        "images/comics/note.scene:4: clipart tools/keys.svg is no thing of the list of scripts/room.lua, whose card "
        "it is: the card shows it as kept there",
        "images/comics/note.scene:5: drawing ../parts/pot.svg is no thing of the list of scripts/room.lua, whose "
        "card it is: the card shows it as kept there",
        lost,
    };
    EXPECT_EQ(Complaints("clipart kitchen/cup.svg x=20 y=50 h=20\n"
                         "clipart tools/keys.svg x=40 y=50 h=20\n"
                         "drawing ../parts/pot.svg x=60 y=50 h=20\n"),
              expected);
}

// A scene whose list asks for a cup, a plate and an egg, with a coin that
// is only set in its place and a second copy of the cup; each list picture
// an ellipse in its 50 x 50 box, in full ink or washed with its outline
// and a grid of inner lines in full ink.
class ListLikeness : public ::testing::Test {
protected:
    ListLikeness()
    {
        folder.Write("scripts/room.lua",
                     "MakeDialog{\n"
                     "  roomwindow{ name = \"room\", scenarioID = 10050, w = 64, h = 48,\n"
                     "    bgimage = \"images/backgrounds/room/bare\", BGw = 64, BGh = 48,\n"
                     "    ItemList = {\n"
                     "      \"cup\", \"\", 10, 10, \"room/cup\", 0, 0, 1, \"\", \"\", \"\", \"\",\n"
                     "      \"plate\", \"\", 20, 10, \"room/plate\", 0, 1, 1, \"\", \"\", \"\", \"\",\n"
                     "      \"egg\", \"\", 30, 10, \"room/egg\", 0, 2, 1, \"\", \"\", \"\", \"\",\n"
                     "      \"coin\", \"\", 40, 10, \"room/coin\", 0, 99, 0, \"\", \"\", \"\", \"\",\n"
                     "      \"cup#2\", \"\", 50, 10, \"room/cup\", 0, 0, 1, \"\", \"\", \"\", \"\",\n"
                     "    } },\n"
                     "  SceneBars()\n"
                     "}\n");
    }

    // An ellipse of w x h pixels, centred and turned by that many degrees;
    // washed at 0.6 under its outline and inner lines every `lines` pixels
    // in full ink, or all in full ink when `lines` is 0.
    void Picture(const std::string& item, int w, int h, int lines, double turn = 0)
    {
        TImage image(50, 50);
        const double c = std::cos(turn * std::numbers::pi / 180), s = std::sin(turn * std::numbers::pi / 180);
        // A pixel is judged by its middle, measured from the centre of the box, turned back by the
        // angle and divided by the half axes. With w=20 the pixel at x=34 is 9.5/10 = 0.95 out and
        // inside, the one at x=35 is 1.05 out and outside, so the shape covers 15..34.
        const auto inside = [w, h, c, s](int x, int y) {
            const double px = x + 0.5 - 25, py = y + 0.5 - 25;
            const double dx = (px * c + py * s) / (w / 2.0), dy = (-px * s + py * c) / (h / 2.0);
            return dx * dx + dy * dy <= 1;
        };
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) {
                if (!inside(x, y))
                    continue;
                // A pixel with a neighbour outside the ellipse belongs to the outline. The
                // neighbours are only calculated and never read from the image, so the edges of
                // the box need no special case.
                const bool line = lines == 0 || x % lines == 0 || y % lines == 0 || !inside(x - 1, y) ||
                                  !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                // The wash differs from the lines in alpha alone; below, the colour is multiplied
                // by it, so the whole picture remains one colour.
                const float alpha = line ? 1.0f : 0.6f;
                float* pixel = image.At(x, y);
                pixel[0] = 0.16f * alpha;
                pixel[1] = 0.11f * alpha;
                pixel[2] = 0.07f * alpha;
                pixel[3] = alpha;
            }
        std::string error;
        EXPECT_TRUE(WritePng(folder.Write("images/listsprites/room/" + item + ".png", ""), image, error)) << error;
    }

    TScratchFolder folder;
};

TEST_F(ListLikeness, LikeShapesOfOneListAndPlainShapesWithoutInnerLinesAreNamed)
{
    const std::string cupAndPlate = "scripts/room.lua:6: the list pictures of plate and cup (scripts/room.lua:5) ";
    // A plate of 0 stands for an oval as wide as the cup and half as high. Lines at every second
    // pixel leave one pixel in four washed, hence the 75% in full ink; at every fifth, 16 in 25
    // stay washed and the shape is well below the 55% limit.
    const struct {
        const char* what;
        int cup, plate, lines;
        std::vector<std::string> complaints;
    } cases[] = {
        {"a disc and a smaller one, in full ink",
         40,
         20,
         0,
         {"scripts/room.lua:5: the list picture of cup is a plain disc or oval (97%) without inner lines to name it",
          "scripts/room.lua:5: the list picture of cup is a dark mass (100% of its inside in full ink, at most "
          "55%): its parts run together at the list's size",
          "scripts/room.lua:6: the list picture of plate is a plain disc or oval (96%) without inner lines to name it",
          "scripts/room.lua:6: the list picture of plate is a dark mass (100% of its inside in full ink, at most "
          "55%): its parts run together at the list's size",
          cupAndPlate + "are near alike (96% of their shapes, fitted to one square, overlap): redraw one"}},
        {"a disc and a smaller one, with inner lines",
         40,
         20,
         5,
         {cupAndPlate + "are near alike (96% of their shapes, fitted to one square, overlap): redraw one"}},
        {"a disc and an oval of its width, with inner lines", 40, 0, 5, {}},
        {"a disc and an oval of its width, lined so densely that they are dark",
         40,
         0,
         2,
         {"scripts/room.lua:5: the list picture of cup is a dark mass (75% of its inside in full ink, at most "
          "55%): its parts run together at the list's size",
          "scripts/room.lua:6: the list picture of plate is a dark mass (75% of its inside in full ink, at most "
          "55%): its parts run together at the list's size"}},
    };
    // The pictures are written again in each round under the same names, so nothing of the case
    // before remains.
    for (const auto& each : cases) {
        Picture("cup", each.cup, each.cup, each.lines);
        // With a cup of 40 and a plate of 0 this is an oval of 40 x 20. It passes beside the disc,
        // which shows that the fitting to one square keeps the proportions; stretched to fill it,
        // the two would be the same.
        Picture("plate", each.plate > 0 ? each.plate : each.cup, each.plate > 0 ? each.plate : each.cup / 2,
                each.lines);
        // The egg is on the list in every case and must never be named: it is lined and taller
        // than it is wide.
        Picture("egg", 30, 44, 5);
        // The coin is a disc in full ink, which would bring every one of these complaints if it
        // were on the list.
        Picture("coin", 40, 40, 0);
        EXPECT_EQ(ListLikenessComplaints(folder.Path(), folder.Path()), each.complaints) << each.what;
    }
}

// Two tilted books: one oval lying flat and the same oval turned by 30
// degrees, whose outlines fitted to a square overlap too little to be
// named, read as one thing to a player; turned by 80 degrees, standing
// up, it is another.
TEST_F(ListLikeness, PicturesAlikeInSomeTurnAreNamed)
{
    Picture("egg", 30, 44, 5);
    // The cup is lined and washed like the others, so nothing but its likeness to the plate can be
    // reported.
    Picture("cup", 44, 24, 5);
    Picture("plate", 44, 24, 5, 30);
    const std::vector<std::string> complaints = ListLikenessComplaints(folder.Path(), folder.Path());
    ASSERT_EQ(complaints.size(), 1u);
    // Only the beginning is compared, because the percentage after it depends on how the turned
    // pixels fall.
    EXPECT_EQ(complaints[0].rfind("scripts/room.lua:6: the list pictures of plate and cup (scripts/room.lua:5) look "
                                  "alike at a glance (their ink, fitted to one square, differs by ",
                                  0),
              0u)
        << complaints[0];
    // The plate is now half as thick as before, 12 pixels against 24, as well as nearly upright.
    // The egg and the cup are still the pictures written above.
    Picture("plate", 44, 12, 5, 80);
    EXPECT_EQ(ListLikenessComplaints(folder.Path(), folder.Path()), std::vector<std::string>{});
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
    // Line and text are put into one string, so a single comparison covers both and a failure
    // shows them side by side.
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
        // The vector still holds the tokens of the script above or of the case before.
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
    EXPECT_NE(bad.said.find("scripts/x.lua:2: no picture \"images/none\""), std::string::npos) << bad.said;
    // There is no strings.xml at all here, and that is reported as a table that cannot be read.
    EXPECT_NE(bad.said.find("strings.xml: cannot be read as a string table"), std::string::npos) << bad.said;

    // A wrong folder ends with the same status as faults in the content, so only the message tells
    // the two apart.
    const TToolResult missing = RunTool(BuiltProgram("contentcheck") + " " + folder.Path() + "/nowhere");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.said.find("nowhere is no folder"), std::string::npos) << missing.said;
}

}  // namespace
