// The cross-selling window made by the platform's window script from the
// test layout (tests/fixtures/xsell/layout.lua) and filled from XML
// descriptions: the texts with their links, the places hidden, the centring,
// the links opened through the platform's shell, the script functions
// retired with their window, and its picture on the soft device.

#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "core/online/XSellWindow.h"
#include "core/windows/widgets/Text.h"
#include "tests/support/FileContents.h"
#include "tests/support/WidgetRenderFixture.h"

#include <cstdlib>
#include <list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using E = TPlatformEvent;

const std::string kFixtures = std::string(TW_SOURCE_DIR) + "/tests/fixtures/xsell/";

std::string ReadFixture(const std::string& name) { return FileContents(kFixtures + name); }

bool InDisc(int x, int y, int size)
{
    const float d = float(size) / 2, dx = float(x) + 0.5f - d, dy = float(y) + 0.5f - d;
    return dx * dx + dy * dy <= d * d;
}

// A plate with a dark rim, filled with one colour and a white mark in its
// middle: a triangle pointing right for the game buttons, a bar for the
// site's button.
uint32_t Plate(int x, int y, int width, int height, uint32_t fill, bool triangle)
{
    if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
        return 0xFF1A1A1A;
    const int cx = width / 2, cy = height / 2;
    const bool mark = triangle ? x >= cx - 4 && x < cx + 4 && std::abs(y - cy) * 2 <= (cx + 4 - x)
                               : x >= cx - 24 && x < cx + 24 && y >= cy - 2 && y < cy + 2;
    return mark ? 0xFFFFFFFF : fill;
}

class XSellWindows : public WidgetRenderFixture {
protected:
    void SetUp() override
    {
        WidgetRenderFixture::SetUp();
        AddPicture("xsell_play.png", 48, 16, [](int x, int y) { return Plate(x, y, 48, 16, 0xFF2E9E4A, true); });
        AddPicture("xsell_site.png", 96, 20, [](int x, int y) { return Plate(x, y, 96, 20, 0xFF2A5CB8, false); });
        // The site's logo, an orange disc; the maker's, a teal diamond.
        AddPicture("xsell_sitelogo.png", 40, 40, [](int x, int y) {
            return InDisc(x, y, 40) ? (InDisc(x - 8, y - 8, 24) ? 0xFFFFC070 : 0xFFE07820) : 0;
        });
        AddPicture("xsell_makerlogo.png", 40, 40, [](int x, int y) {
            return std::abs(2 * x + 1 - 40) + std::abs(2 * y + 1 - 40) <= 40 ? 0xFF20A8A0 : 0;
        });
    }
    void TearDown() override
    {
        WidgetRenderFixture::TearDown();
        for (const std::string& name : mDescriptionNames)
            EraseFileName(name.c_str());
    }

    // The bytes become the file of the name, as a description the window
    // loads.
    void AddDescription(const std::string& name, const std::string& bytes)
    {
        mDescriptions.push_back(bytes);
        mDescriptionNames.push_back(name);
        RegisterMemoryFile(name.c_str(), mDescriptions.back().data(), mDescriptions.back().size());
    }
    // The test layout, named and with the description's file given (the
    // default when empty).
    void MakeLayout(const std::string& name, const std::string& config = "")
    {
        Run("gXSellName = '" + name + "'; gXSellConfig = " + (config.empty() ? "nil" : "'" + config + "'"));
        Run(ReadFixture("layout.lua"));
        ASSERT_NE(XSell(name), nullptr);
    }
    TXSellWindow* XSell(const std::string& name)
    {
        TWindow* window = Find(name);
        return window && window->IsKindOf(TXSellWindow::ClassId()) ? static_cast<TXSellWindow*>(window) : nullptr;
    }
    std::string TextOf(const std::string& name)
    {
        TWindow* window = Find(name);
        return window && window->IsKindOf(TText::ClassId()) ? static_cast<TText*>(window)->GetText().CStr() : "?";
    }
    bool Shown(const std::string& name) { return Find(name) && (Find(name)->GetFlags() & kWindowVisible); }
    TPoint Corner(const std::string& name)
    {
        const TRect rect = Find(name)->GetRect();
        return TPoint(rect.left, rect.top);
    }
    // The addresses handed to the shell, in order.
    std::vector<std::string> Opened()
    {
        std::vector<std::string> urls;
        for (const auto& [file, parameters] : shell.launches)
            urls.push_back(file);
        return urls;
    }
    int LoggedLines(const std::string& text)
    {
        std::istringstream lines(Log());
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }
    // The mouse moves to the screen point and clicks; the commands of the buttons it pressed
    // run as a waiting screen script would run them.
    void Click(int x, int y)
    {
        for (const uint32_t type : {E::MouseMove, E::LeftButtonDown, E::LeftButtonUp}) {
            TPlatformEvent event;
            event.type = type;
            event.x = x;
            event.y = y;
            manager->HandleEvent(event);
        }
        Run("while table.getn( gCommandQueue ) > 0 do table.remove( gCommandQueue, 1 )() end");
    }
    void Destroy(const std::string& name)
    {
        Run("DestroyWindow('" + name + "')");
        manager->DeleteDeadWindows();
        ASSERT_EQ(Find(name), nullptr);
    }

private:
    std::list<std::string> mDescriptions;
    std::vector<std::string> mDescriptionNames;
};

TEST_F(XSellWindows, ThreeGamesFillTheirPlacesWithTheirLinksAndTheRestAreHidden)
{
    AddDescription("xsell/xsell.xml", ReadFixture("three_games.xml"));
    MakeLayout("xsell");
    Run("SetupXSell()");

    EXPECT_EQ(TextOf("descrip1"),
              "Moonlit Manor: find the heirs. <u><font color=\"ff8800\"><a id='xsellbutton1'>Play</a></font></u>");
    // No link text: the description alone.
    EXPECT_EQ(TextOf("descrip2"), "Harbour Lights, a seaside mystery.");
    // A colour that is not six characters long gives way to the default.
    EXPECT_EQ(TextOf("descrip3"),
              "Clockwork Garden. <u><font color=\"003cff\"><a id='xsellbutton3'>Try it</a></font></u>");
    EXPECT_EQ(TextOf("centertext1"), "More games to enjoy");
    EXPECT_EQ(TextOf("centertext2"), "from the makers of Tarnwick Trail");
    for (int slot = 1; slot <= 8; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Shown("descrip" + std::to_string(slot)), slot <= 3);
        EXPECT_EQ(Shown("xsellbutton" + std::to_string(slot)), slot <= 3);
    }
    EXPECT_TRUE(Shown("gamesite"));
    EXPECT_TRUE(Shown("sitelogo"));
    EXPECT_TRUE(Shown("tessarinelogo"));
}

TEST_F(XSellWindows, ButtonsAndTextLinksOpenTheLinksThroughThePlatformShell)
{
    AddDescription("xsell/xsell.xml", ReadFixture("three_games.xml"));
    MakeLayout("xsell");
    Run("SetupXSell()");

    // A game without a link text keeps its link; a game the description
    // lacks has an empty one, which is opened all the same.
    Run("LaunchGameLink(2) LaunchGameLink(0) LaunchGameLink(4)");
    EXPECT_EQ(Opened(), (std::vector<std::string>{"http://games.example/harbour", "http://games.example/", ""}));

    shell.launches.clear();
    // The third game's button, then the site's button, by their middles.
    const TRect button = Find("xsellbutton3")->GetScreenRect();
    Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    const TRect site = Find("gamesite")->GetScreenRect();
    Click((site.left + site.right) / 2, (site.top + site.bottom) / 2);
    // The first description's link text presses the first game's button.
    auto* text = static_cast<TText*>(Find("descrip1"));
    int linkX = -1;
    for (int x = 0; x < text->GetWidth() && linkX < 0; ++x)
        if (text->OnMouseMove(TPoint(x, 9)))
            linkX = x;
    ASSERT_GE(linkX, 0);
    const TRect description = text->GetScreenRect();
    Click(description.left + linkX + 2, description.top + 9);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"http://games.example/clockwork", "http://games.example/",
                                                  "http://games.example/moonlit"}));
}

TEST_F(XSellWindows, LinkColoursOfExactlySixCharactersAreKept)
{
    const struct {
        const char* color;
        const char* shown;
    } cases[] = {{"ff8800", "ff8800"},  {"ABCDEF", "ABCDEF"}, {"red", "003cff"},
                 {"#00ff00", "003cff"}, {"", "003cff"},       {"0a0b0c0", "003cff"}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        const std::string name = "colour" + std::to_string(++number);
        AddDescription(name + ".xml", std::string("<xsell><gameinfo description=\"D\" linktext=\"L\" color=\"") +
                                          c.color + "\" link=\"u\"/></xsell>");
        Run("XSellWindow{ name = '" + name + "', config = '" + name +
            ".xml', w = 100, h = 20,"
            "  Text{ name = 'descrip1', w = 100, h = 20 } }() SetupXSell()");
        ASSERT_NE(XSell(name), nullptr);
        TWindow* text = XSell(name)->FindChild("descrip1");
        ASSERT_TRUE(text && text->IsKindOf(TText::ClassId()));
        EXPECT_EQ(std::string(static_cast<TText*>(text)->GetText().CStr()),
                  std::string("D <u><font color=\"") + c.shown + "\"><a id='xsellbutton1'>L</a></font></u>");
    }
}

TEST_F(XSellWindows, ButtonsAndLogosAreMovedSoThatTheirCentresLieOnTheirCorners)
{
    // A window at (100, 40) of 60 x 20, at the top, or inside a panel at
    // (50, 20): with autoexpand it is placed in its parent's coordinates,
    // without it the screen position is taken as the parent's.
    const struct {
        const char* layout;
        TPoint corner;
    } cases[] = {
        {"XSellWindow{ name = 'x1', config = 'none.xml', w = 320, h = 240,"
         "  Window{ name = 'sitelogo', x = 100, y = 40, w = 60, h = 20 } }()",
         TPoint(70, 30)},
        {"XSellWindow{ name = 'x2', config = 'none.xml', autoexpand = true, w = 320, h = 240,"
         "  Window{ x = 50, y = 20, w = 200, h = 100, Window{ name = 'sitelogo', x = 100, y = 40, w = 60, h = 20 } } "
         "}()",
         TPoint(70, 30)},
        {"XSellWindow{ name = 'x3', config = 'none.xml', w = 320, h = 240,"
         "  Window{ x = 50, y = 20, w = 200, h = 100, Window{ name = 'sitelogo', x = 100, y = 40, w = 60, h = 20 } } "
         "}()",
         TPoint(120, 50)},
    };
    int number = 0;
    for (const auto& c : cases) {
        const std::string name = "x" + std::to_string(++number);
        SCOPED_TRACE(name);
        Run(c.layout);
        Run("SetupXSell()");
        ASSERT_NE(XSell(name), nullptr);
        const TRect rect = XSell(name)->FindChild("sitelogo")->GetRect();
        EXPECT_EQ(TPoint(rect.left, rect.top), c.corner);
        EXPECT_EQ(rect.right - rect.left, 60);
    }

    AddDescription("xsell/xsell.xml", ReadFixture("three_games.xml"));
    MakeLayout("xsell");
    Run("SetupXSell()");
    EXPECT_EQ(Corner("xsellbutton1"), TPoint(264, 39));
    EXPECT_EQ(Corner("xsellbutton7"), TPoint(264, 153));
    // The eighth button has no link and stays where the layout put it.
    EXPECT_EQ(Corner("xsellbutton8"), TPoint(288, 180));
    EXPECT_EQ(Corner("sitelogo"), TPoint(20, 194));
    EXPECT_EQ(Corner("gamesite"), TPoint(112, 204));
    EXPECT_EQ(Corner("tessarinelogo"), TPoint(260, 194));
    // Every call moves them by half their size once more.
    Run("SetupXSell()");
    EXPECT_EQ(Corner("xsellbutton1"), TPoint(240, 31));
    EXPECT_EQ(Corner("sitelogo"), TPoint(0, 174));
}

TEST_F(XSellWindows, WithoutASiteLinkTheSiteButtonIsHiddenButStillCentred)
{
    AddDescription("xsell/xsell.xml", ReadFixture("no_site.xml"));
    MakeLayout("xsell");
    Run("SetupXSell()");
    EXPECT_FALSE(Shown("gamesite"));
    EXPECT_EQ(Corner("gamesite"), TPoint(112, 204));
    EXPECT_TRUE(Shown("descrip1"));
    EXPECT_FALSE(Shown("descrip2"));
    // Without "centertext" the layout's texts stay as they were.
    EXPECT_EQ(TextOf("centertext1"), "");
    Run("LaunchGameLink(0) LaunchGameLink(1)");
    EXPECT_EQ(Opened(), (std::vector<std::string>{"", "http://games.example/moonlit"}));
}

TEST_F(XSellWindows, AMissingOrForeignDescriptionHidesEveryGameAndEmptiesTheLinks)
{
    AddDescription("xsell/xsell.xml", ReadFixture("three_games.xml"));
    AddDescription("foreign.xml", "<games><gameinfo description=\"D\" link=\"u\"/><sitelink link=\"s\"/></games>");
    MakeLayout("missing", "xsell/none.xml");
    MakeLayout("foreign", "foreign.xml");
    MakeLayout("reread");
    Run("SetupXSell()");
    ASSERT_TRUE(XSell("reread")->FindChild("descrip1")->GetFlags() & kWindowVisible);
    // The description is gone when it is read again: its links go too.
    EraseFileName("xsell/xsell.xml");
    for (const char* name : {"missing", "foreign", "reread"}) {
        SCOPED_TRACE(name);
        TXSellWindow* xsell = XSell(name);
        xsell->SetupXSell();
        for (int slot = 1; slot <= 8; ++slot) {
            EXPECT_FALSE(xsell->FindChild(TString::Format("descrip%d", slot))->GetFlags() & kWindowVisible);
            EXPECT_FALSE(xsell->FindChild(TString::Format("xsellbutton%d", slot))->GetFlags() & kWindowVisible);
        }
        // Without an "xsell" element the site is not looked at at all.
        EXPECT_TRUE(xsell->FindChild("gamesite")->GetFlags() & kWindowVisible);
        shell.launches.clear();
        xsell->LaunchGameLink(0);
        xsell->LaunchGameLink(1);
        EXPECT_EQ(Opened(), (std::vector<std::string>{"", ""}));
    }
}

TEST_F(XSellWindows, NineGamesShowEightDescriptionsButKeepOnlySevenLinks)
{
    AddDescription("xsell/xsell.xml", ReadFixture("nine_games.xml"));
    MakeLayout("xsell");
    Run("SetupXSell()");
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_TRUE(Shown("descrip" + std::to_string(slot)));
        EXPECT_TRUE(Shown("xsellbutton" + std::to_string(slot)));
    }
    EXPECT_EQ(TextOf("descrip8"), "Game 8. <u><font color=\"00aa00\"><a id='xsellbutton8'>Get 8</a></font></u>");

    Run("for n = 0, 7 do LaunchGameLink(n) end");
    std::vector<std::string> expected = {"http://games.example/"};
    for (int game = 1; game <= 7; ++game)
        expected.push_back("http://games.example/" + std::to_string(game));
    EXPECT_EQ(Opened(), expected);

    // Numbers without a link, and what is no number, open nothing and are
    // logged; so is the eighth game's button.
    shell.launches.clear();
    Run("LaunchGameLink(8) LaunchGameLink(9) LaunchGameLink(-1) LaunchGameLink(2^40) LaunchGameLink(0/0)");
    Run("LaunchGameLink('x') LaunchGameLink() LaunchGameLink({})");
    const TRect button = Find("xsellbutton8")->GetScreenRect();
    Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    EXPECT_TRUE(Opened().empty());
    // A line said again at once (the same number, or no number again) is
    // counted rather than written again.
    EXPECT_EQ(LoggedLines("TXSellWindow::LaunchGameLink: there is no link"), 5);
    EXPECT_EQ(LoggedLines("TXSellWindow::LaunchGameLink: the link number is not a number"), 1);
}

TEST_F(XSellWindows, TheScriptFunctionsGoWithTheLatestWindow)
{
    AddDescription("xsell/xsell.xml", ReadFixture("three_games.xml"));
    MakeLayout("older");
    Run("olderLaunch = LaunchGameLink");
    MakeLayout("newer");
    // The names belong to the window made last.
    Run("SetupXSell()");
    EXPECT_TRUE(XSell("older")->FindChild("descrip4")->GetFlags() & kWindowVisible);
    EXPECT_FALSE(XSell("newer")->FindChild("descrip4")->GetFlags() & kWindowVisible);

    // The older window goes: the functions of the newer one still work, and
    // a function kept from the older one does nothing.
    Destroy("older");
    Run("LaunchGameLink(1) olderLaunch(1)");
    EXPECT_EQ(Opened(), std::vector<std::string>{"http://games.example/moonlit"});
    EXPECT_EQ(LoggedLines("LaunchGameLink: called after the object it belongs to was destroyed"), 1);

    // The newer one goes too: neither name does anything any more.
    Run("keptSetup = SetupXSell");
    Destroy("newer");
    shell.launches.clear();
    Run("SetupXSell() keptSetup() LaunchGameLink(1) LaunchGameLink(0)");
    EXPECT_TRUE(Opened().empty());
    // Each is told, a line said again counted rather than written again.
    EXPECT_EQ(LoggedLines("SetupXSell: called after the object it belongs to was destroyed"), 1);
    EXPECT_EQ(LoggedLines("LaunchGameLink: called after the object it belongs to was destroyed"), 1);
}

using GoldenXSell = XSellWindows;

TEST_F(GoldenXSell, ThreeGamesWithTheirLinksTheLogosAndTheSiteButton)
{
    AddDescription("xsell/xsell.xml", ReadFixture("three_games.xml"));
    MakeLayout("xsell");
    Run("SetupXSell()");
    DrawWindows();
    ExpectFrameGolden("xsell_window");
}

}  // namespace
