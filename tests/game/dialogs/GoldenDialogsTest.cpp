// The dialogs' pictures on the soft device, in the built-in font: a text
// box on its second page, the help box with its two pictures, the notes in
// the middle of a page turn, and the options with the stored settings.

#include <memory>
#include <string>

#include "core/settings/Prefs.h"
#include "game/dialogs/Notes.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

// Spliced into the scripts below so that their texts share one font; a change here alters several
// golden pictures at once.
const char* const kWhiteFont = "font = { '__DEFAULT', 14, { 1, 1, 1, 1 } }";

// A framed panel: a light border around a dark face.
uint32_t Panel(int x, int y, int w, int h, uint32_t face)
{
    // The border is 3 pixels wide: in a panel 300 wide it covers columns 0 to 2 and 297 to 299.
    // The colours carry full alpha, so nothing behind a panel shows through.
    return x < 3 || y < 3 || x >= w - 3 || y >= h - 3 ? 0xFFB0B8C8u : face;
}

class GoldenDialogs : public GameWindowFixture {};

TEST_F(GoldenDialogs, ATextBoxOnItsSecondPage)
{
    // Six lines against a body 60 pixels high, so that the text needs more than one page.
    StartGame(320, 240,
              {{"story", "The museum closes at six.\nThe professor is late.\nHis bag lies open.\n"
                         "A ticket to the coast.\nA map of the old temple.\nA key without a lock."}});
    AddPicture("images/box/panel.png", 300, 200, [](int x, int y) { return Panel(x, y, 300, 200, 0xFF283448); });
    AddPicture("images/box/next.png", 80, 24, [](int x, int y) { return Panel(x, y, 80, 24, 0xFF4C6A3C); });
    Run(std::string("GeneralTextBox{ name = 'box', dialogTxt = 'story', x = 10, y = 20, w = 300, h = 200,"
                    "  Bitmap{ image = 'images/box/panel.png' },"
                    "  Text{ name = 'popupbody', x = 15, y = 15, w = 270, h = 60, ") +
        kWhiteFont +
        " },"
        "  Button{ name = 'next_close', x = 110, y = 160, graphics = { 'images/box/next.png' } } }()");
    // Turns the page by calling the box's function directly; the button is there for the picture
    // only and has no command.
    Run("Next()");
    DrawWindows();
    ExpectFrameGolden("dialogs_text_box_page");
}

TEST_F(GoldenDialogs, TheHelpBoxWithItsPictures)
{
    StartGame(320, 240);
    AddPicture("images/help/first.png", 100, 60,
               [](int x, int y) { return ((x / 10 + y / 10) % 2) ? 0xFF3070C0u : 0xFF80B0F0u; });
    AddPicture("images/help/second.png", 60, 60, [](int x, int y) {
        // A disc around (30, 30) with a radius of 28, as 784 is 28 squared. The pixel (30, 2) lies
        // exactly 28 away and already has the background's colour.
        return (x - 30) * (x - 30) + (y - 30) * (y - 30) < 784 ? 0xFFE0A030u : 0xFF503010u;
    });
    auto scenario = std::make_unique<CGameScenario>();
    scenario->mId = 10001;
    scenario->mHelp = std::make_unique<CHelpBoxData>();
    scenario->mHelp->label = "Help";
    scenario->mHelp->headline = "Find the items";
    // Two pages and two pictures, to fill both text bodies and both picture slots of the window
    // made below.
    scenario->mHelp->pages = {"Click an item.", "Use the map."};
    for (const char* picture : {"images/help/first.png", "images/help/second.png"})
        scenario->mHelp->images.push_back(TSprite::Create(0, TTexture::Get(picture, 0)));
    Game().AddScenario(std::move(scenario));
    // The same number as the scenario's mId above; the help window is given no text of its own, so
    // its words have to come from this scene.
    Game().SetActualScreen(10001);
    Run(std::string("HelpBoxBoxWindow{ x = 0, y = 0, w = 320, h = 240, ImgSlot1_Y = 20, ImgSlot2_Y = 110, "
                    "ImgSlot_H = 80,"
                    "  Text{ name = 'HelpBodyTxtTitle', x = 140, y = 10, w = 170, h = 24, ") +
        kWhiteFont + " }, Text{ name = 'HelpBodyTxtHeadLine', x = 140, y = 40, w = 170, h = 24, " + kWhiteFont +
        " }, Text{ name = 'HelpBodyTxt1', x = 140, y = 80, w = 170, h = 24, " + kWhiteFont +
        " }, Text{ name = 'HelpBodyTxt2', x = 140, y = 150, w = 170, h = 24, " + kWhiteFont + " } }()");
    Idle(16);
    DrawWindows();
    ExpectFrameGolden("dialogs_help_box");
}

TEST_F(GoldenDialogs, TheNotesInTheMiddleOfAPageTurn)
{
    StartGame(560, 440);
    AddPicture("images/notes/left.png", 260, 420, [](int x, int y) { return Panel(x, y, 260, 420, 0xFFE8DCC0); });
    AddPicture("images/notes/right.png", 260, 420, [](int x, int y) { return Panel(x, y, 260, 420, 0xFFE0D4B4); });
    AddPicture("images/notes/turn.png", 260, 420, [](int x, int y) { return Panel(x, y, 260, 420, 0xFFC8B890); });
    // Keys count from 0 and the words shown from 1: the first entry is "page0" with "Notes, page
    // 1".
    for (int i = 0; i < 4; ++i)
        Game().AddNotesEntry(TString::Format("page%d", i), nullptr, TString::Format("Notes, page %d", i + 1));
    // The left page covers columns 10 to 269 and the right one 290 to 549, inside the 560 of the
    // window. The turning picture is given once for each side, at the same places.
    Run("ProfNotes{ name = 'notes', x = 0, y = 0, w = 560, h = 440, sprites = {"
        "  { 'images/notes/left.png', 10, 10, 0 }, { 'images/notes/right.png', 290, 10, 0 },"
        "  { 'images/notes/turn.png', 10, 10, 1 }, { 'images/notes/turn.png', 290, 10, 1 } } }()");
    CNotes* notes = Find<CNotes>("notes");
    ASSERT_NE(notes, nullptr);
    Run("NextPage()");
    // The timer is called by hand so that the turn stands at exactly its sixth step, whatever the
    // clock says. Another number of steps gives another picture.
    for (int tick = 0; tick < 6; ++tick)
        notes->OnTimer();
    DrawWindows();
    ExpectFrameGolden("dialogs_notes_turning");
}

TEST_F(GoldenDialogs, TheOptionsWithTheStoredSettings)
{
    StartGame(320, 240);
    // Stored before the window is made, so that its boxes and sliders can start from these values.
    TPrefs& prefs = CProfileManager::GetInstance()->GetPrefs();
    prefs.SetUserInt("curuser", 0, -1, true);
    // The two levels differ widely, 250 and 900, so sliders that were swapped or left at one
    // default would show in the picture.
    prefs.SetUserInt("soundlevel", 250, 0, true);
    prefs.SetUserInt("musiclevel", 900, 0, true);
    prefs.SetUserInt("soundoff", 1, 0, true);
    AddPicture("images/options/bg.png", 300, 220, [](int x, int y) { return Panel(x, y, 300, 220, 0xFF2C3A30); });
    // Grey for released and green for pressed, so the state of each box can be read from the
    // picture.
    AddPicture("images/options/off.png", 24, 24, [](int x, int y) { return Panel(x, y, 24, 24, 0xFF404040); });
    AddPicture("images/options/on.png", 24, 24, [](int x, int y) { return Panel(x, y, 24, 24, 0xFF40D040); });
    AddPicture("images/options/rail.png", 200, 6, 0xFF8090A0);
    AddPicture("images/options/thumb.png", 12, 20, 0xFFF0E0A0);
    // Released and pressed, then the same under the pointer.
    const char* toggle = "type = 1, graphics = { 'images/options/off.png', 'images/options/on.png', "
                         "'images/options/off.png', 'images/options/on.png' }";
    // As wide as the rail picture, 200 pixels. Each slider is 20 high and starts 7 above its rail,
    // which is 6 high, so both share a middle: 100 + 10 and 107 + 3 are both 110.
    const char* slider = "w = 200, h = 20, sliderimage = 'images/options/thumb.png'";
    Run(std::string(
            "OptionsWindow{ name = 'options', x = 10, y = 10, w = 300, h = 220, bgimage = 'images/options/bg.png', "
            "BGw = 300, BGh = 220,"
            "  Button{ name = 'mutebox', x = 30, y = 30, ") +
        toggle + " }, Button{ name = 'cursorbox', x = 70, y = 30, " + toggle +
        " }, Button{ name = 'helpbox', x = 110, y = 30, " + toggle +
        " }, Bitmap{ x = 50, y = 107, image = 'images/options/rail.png' },"
        "  Bitmap{ x = 50, y = 157, image = 'images/options/rail.png' }, Slider{ name = 'sfxlevelslider', x = 50, y = "
        "100, " +
        slider + " }, Slider{ name = 'musiclevelslider', x = 50, y = 150, " + slider + " } }()");
    DrawWindows();
    ExpectFrameGolden("dialogs_options");
}

}  // namespace
