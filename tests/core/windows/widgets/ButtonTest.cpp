// Buttons made by the window script from tables, driven by mouse events
// through the window manager: their looks, sounds, messages, commands,
// radio groups and the clicks that take them away. Masks and pictures need
// a display (ButtonWindowTest.cpp).

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/script/LuaFunction.h"
#include "core/settings/Config.h"
#include "core/sound/OggDataSource.h"
#include "core/sound/Sound.h"
#include "core/windows/Message.h"
#include "core/windows/WindowScript.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/ButtonLuaAction.h"
#include "lua/lua.h"
#include "tests/core/support/OggWriter.h"
#include "tests/core/support/WindowScriptFixture.h"
#include "tests/support/FakeSoundManager.h"

namespace {

using E = TPlatformEvent;

// A label window as the button sees one: a widget with a text.
class LabelProbe : public TWindow, public IScriptWidget {
public:
    bool GetLabel(TString& label) const override
    {
        label = text;
        return true;
    }
    bool SetLabel(const TString& label) override
    {
        text = label;
        return true;
    }
    TString text;

    static TWindow* Create() { return new LabelProbe; }
};

// The tests make buttons through the script, send mouse and key events to the window manager and
// read the outcome from the button's state, its shown pictures, the sound counts, the panel's
// journal and script globals.
class Buttons : public WindowScriptFixture {
protected:
    Buttons()
    {
        RegisterOggDataSourceBuilder();
        ISoundManager::SetInstance(&sounds);
        WriteAsset("press.ogg", EncodeTone(TTone{.seconds = 0.1}));
        WriteAsset("over.ogg", EncodeTone(TTone{.seconds = 0.1, .frequency = 880}));
        manager->RegisterWindowType("LabelProbe", &LabelProbe::Create);
        // The panel starts at (0, 0), so the positions of buttons in it are also the positions of
        // the mouse events.
        panel = AddProbe(root, "panel", TRect(0, 0, 800, 600));
        // The panel takes messages itself, so a button's message ends up in the journal as "panel
        // message 3" and the button's name, and does not go on to the script.
        panel->handles = {"message"};
        TakeJournal();
    }
    ~Buttons() override
    {
        // The windows must go while the fake sound manager is still there. It is a member of this
        // class and is destroyed before the base destructor runs.
        manager.reset();
        ISoundManager::SetInstance(nullptr);
    }

    // Makes the window of the table text under the parent (the panel when
    // null), named as the table names it.
    TButton* Make(const std::string& name, const std::string& table, TWindow* parent = nullptr)
    {
        // The table call only describes the button; the call at the end makes it in the window
        // that the text runs for.
        manager->DoLuaString(parent ? parent : panel, ("Button{ name = '" + name + "', " + table + " }()").c_str());
        // Null when no such window was made or when it is not a button.
        return dynamic_cast<TButton*>((parent ? parent : panel)->FindChild(name.c_str()));
    }
    // The names of the button's shown children.
    static std::string Look(const TButton* button)
    {
        // The picture children are named image0 to image3 after their layers, so a single name is
        // the current look and an empty text means that no picture shows.
        std::string shown;
        for (const TWindow* child : button->GetChildren())
            if (child->GetFlags() & kWindowVisible)
                shown += std::string(shown.empty() ? "" : " ") + child->GetName().CStr();
        return shown;
    }
    // The count adds up over a test, so later checks include the earlier plays.
    static int Plays(const char* sound) { return int(TSound::Get(sound, true, 0)->GetInstanceCount()); }
    bool Captures(const TWindow* window) const
    {
        // The manager can hold several captures at once, so the whole list is searched.
        for (const TWindow* capture : manager->GetCaptures())
            if (capture == window)
                return true;
        return false;
    }
    void Click(int32_t x, int32_t y)
    {
        // No move comes first: the press alone must find the button and capture the mouse.
        Event(E::LeftButtonDown, x, y);
        Event(E::LeftButtonUp, x, y);
    }
    // The script waits for messages in its coroutine, so commands run at
    // once; "got" lists what each message it takes records.
    void WaitInScript(const std::string& record = "m.type .. ' ' .. m.name")
    {
        // The record is a Lua expression over the message m. By default a click with a command
        // leaves an entry such as "8 LuaAction:b;" in got.
        Run("got = ''; return function() while true do local m = WaitForMessage(); if m then got = got .. " + record +
            " .. ';' end end end");
    }

    TFakeSoundManager sounds;
    ProbeWindow* panel = nullptr;
};

// In layer order: normal, pressed, rollover.
constexpr const char* kPushPictures = "graphics = { 'n.png', 'p.png', 'r.png' }";
// In layer order: off, on, and the rollover looks of off and on.
constexpr const char* kTogglePictures = "graphics = { 'off.png', 'on.png', 'roff.png', 'ron.png' }";

TEST_F(Buttons, TheMouseMovesAPushButtonThroughItsLooks)
{
    // Events at (x, y) inside a 60 x 30 button at (100, 100); 300 is outside.
    const struct {
        const char* name;
        // Each event is its type, then x and y.
        std::vector<std::array<int32_t, 3>> events;
        int32_t state;
        const char* look;
        bool captured;
        // How many messages the panel gets: one for a press and release over the button, none for
        // anything else.
        int messages;
    } cases[] = {
        {"enter", {{E::MouseMove, 110, 110}}, TButton::kRollover, "image2", true, 0},
        {"enter and leave", {{E::MouseMove, 110, 110}, {E::MouseMove, 300, 110}}, TButton::kNormal, "image0", false, 0},
        {"hold", {{E::LeftButtonDown, 110, 110}}, TButton::kPressed, "image1", true, 0},
        {"click", {{E::LeftButtonDown, 110, 110}, {E::LeftButtonUp, 110, 110}}, TButton::kRollover, "image2", true, 1},
        {"hold and leave",
         {{E::LeftButtonDown, 110, 110}, {E::MouseMove, 300, 110}},
         TButton::kNormal,
         "image0",
         false,
         0},
        {"release outside",
         {{E::LeftButtonDown, 110, 110}, {E::LeftButtonUp, 300, 300}},
         TButton::kNormal,
         "image0",
         false,
         0},
        {"capture lost", {{E::LeftButtonDown, 110, 110}, {E::MouseLeft, 0, 0}}, TButton::kNormal, "image0", false, 0},
        {"release without a press", {{E::LeftButtonUp, 110, 110}}, TButton::kNormal, "image0", false, 0},
    };
    // The button captures the mouse as soon as the mouse enters or presses it, and gives it up on
    // leaving. That is why captured is true exactly where the look is not the normal one.
    for (const auto& c : cases) {
        TButton* button = Make(c.name, std::string("x = 100, y = 100, w = 60, h = 30, ") + kPushPictures);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Look(button), "image0");
        for (const auto& [type, x, y] : c.events)
            Event(uint32_t(type), x, y);
        EXPECT_EQ(button->GetState(), c.state) << c.name;
        EXPECT_EQ(Look(button), c.look) << c.name;
        EXPECT_EQ(Captures(button), c.captured) << c.name;
        const TJournal messages = TakeJournal();
        // Each case names its button after itself, so only this button's messages are counted.
        EXPECT_EQ(int(std::count(messages.begin(), messages.end(), "panel message 3 " + std::string(c.name))),
                  c.messages)
            << c.name;
        // Drops the capture before the button goes; the idle pass then deletes the button, so the
        // next case starts without either.
        Event(E::MouseLeft);
        manager->DestroyWindow(button);
        Idle(1);
    }
}

TEST_F(Buttons, AToggleButtonFlipsOnEachClickAndShowsItsFourLooks)
{
    TButton* toggle =
        Make("toggle", std::string("x = 100, y = 100, w = 60, h = 30, type = kToggle, ") + kTogglePictures);
    ASSERT_NE(toggle, nullptr);
    const struct {
        std::array<int32_t, 3> event;
        bool on;
        const char* look;
    } steps[] = {
        {{E::MouseMove, 110, 110}, false, "image2"},     {{E::LeftButtonDown, 110, 110}, false, "image1"},
        {{E::LeftButtonUp, 110, 110}, true, "image3"},   {{E::MouseMove, 300, 110}, true, "image1"},
        {{E::LeftButtonDown, 110, 110}, true, "image0"}, {{E::LeftButtonUp, 110, 110}, false, "image2"},
    };
    // Only the release flips the state. The press already shows the picture of the state to come
    // without rollover: image1 while off, image0 while on.
    for (const auto& step : steps) {
        Event(uint32_t(step.event[0]), step.event[1], step.event[2]);
        EXPECT_EQ(toggle->IsOn(), step.on) << step.event[0] << " at " << step.event[1];
        EXPECT_EQ(Look(toggle), step.look) << step.event[0] << " at " << step.event[1];
    }
    const TJournal messages = TakeJournal();
    // Two full clicks, one message each, whichever way the button flipped.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "panel message 3 toggle"), 2);

    Run("SetButtonToggleState( 'toggle', true ); on = GetButtonToggleState( 'toggle' )");
    EXPECT_EQ(Global("on"), "true");
    // The last step left the mouse over the button, so the switch from the script shows the
    // rollover look of on.
    EXPECT_EQ(Look(toggle), "image3");
    // Set on in its table, it shows its on look once created.
    EXPECT_EQ(Look(Make("preset", std::string("type = kToggle, on = true, ") + kTogglePictures)), "image1");
}

TEST_F(Buttons, EmptyPictureEntriesShowTheNearestEarlierPicture)
{
    // An empty entry takes the nearest filled one before it; with none before it, nothing shows.
    // In the third case layer 0 is blank and layer 2 falls back to image1. Layer 3 exists only for
    // toggle and radio buttons, so a push button shows nothing there.
    const struct {
        const char* table;
        std::vector<const char*> looks;  // layers 0 to 3
    } cases[] = {
        {"graphics = { 'n.png', '', 'r.png' }", {"image0", "image0", "image2", ""}},
        {"graphics = { 'n.png', '', 'r.png' }, type = kToggle", {"image0", "image0", "image2", "image2"}},
        {"graphics = { '', 'p.png', '' , 'x.png' }, type = kRadio", {"", "image1", "image1", "image3"}},
        {"graphics = { 'n.png' }", {"image0", "image0", "image0", ""}},
    };
    for (const auto& c : cases) {
        TButton* button = Make("b", c.table);
        ASSERT_NE(button, nullptr);
        for (uint32_t layer = 0; layer < 4; ++layer) {
            button->SelectLayer(layer);
            EXPECT_EQ(Look(button), c.looks[layer]) << c.table << " layer " << layer;
        }
        // Taken out and deleted at once, without waiting for an event, so the next case can use
        // the name again.
        panel->RemoveChild(button);
        delete button;
    }
}

TEST_F(Buttons, RolloverSoundsPlayOnEveryEntryIntoTheRolloverLookAndPressSoundsOnClicks)
{
    TButton* button = Make("b", "x = 100, y = 100, w = 60, h = 30, sound = 'press.ogg', rolloversound = 'over.ogg'");
    ASSERT_NE(button, nullptr);
    Event(E::MouseMove, 110, 110);
    EXPECT_EQ(Plays("over.ogg"), 1);
    // A move within the button does not enter the rollover look again.
    Event(E::MouseMove, 115, 110);
    Event(E::LeftButtonDown, 110, 110);
    EXPECT_EQ(Plays("over.ogg"), 1) << "staying over it and pressing it are silent";
    // The press sound belongs to the click, so it waits for the release.
    EXPECT_EQ(Plays("press.ogg"), 0);
    Event(E::LeftButtonUp, 110, 110);
    EXPECT_EQ(Plays("press.ogg"), 1);
    // The release goes from the pressed look back into the rollover look, and that counts as an
    // entry.
    EXPECT_EQ(Plays("over.ogg"), 2) << "the click leaves it in the rollover look";

    // A hidden button's click is silent.
    Event(E::MouseLeft);
    Event(E::LeftButtonDown, 110, 110);
    button->SetFlags(0);
    // Press is called directly, so the click runs even though the button is hidden; the count
    // stays at the one earlier play.
    button->Press();
    EXPECT_EQ(Plays("press.ogg"), 1);
}

TEST_F(Buttons, RadioButtonsSwitchOffTheRestOfTheirGroupOnly)
{
    // R1 and S1 begin groups; T1 and T2 lie in another window where no
    // window begins a group.
    for (const char* name : {"R1", "R2", "R3", "S1", "S2"}) {
        const bool begins = name[1] == '1';
        // The R buttons start at x = 100, 170 and 240, the S buttons at 400 and 470, so each click
        // below lands 10 pixels inside its button.
        const int x = 100 + 70 * (name[1] - '1') + (name[0] == 'S' ? 300 : 0);
        // SetBeginGroup marks the next window made, so R1 and S1 each open a group that runs up to
        // the next mark.
        manager->DoLuaString(panel, (std::string(begins ? "SetBeginGroup(); " : "") + "Button{ name = '" + name +
                                     "', type = kRadio, x = " + std::to_string(x) + ", y = 100, w = 60, h = 30 }()")
                                        .c_str());
    }
    ProbeWindow* other = AddProbe(panel, "other", TRect(0, 300, 800, 600));
    Make("T1", "type = kRadio, x = 100, w = 60, h = 30", other);
    Make("T2", "type = kRadio, x = 200, w = 60, h = 30", other);
    // One digit for each button in the order R1, R2, R3, S1, S2, T1, T2; 1 means on.
    auto states = [&] {
        std::string text;
        for (const char* name : {"R1", "R2", "R3", "S1", "S2", "T1", "T2"})
            text += dynamic_cast<TButton*>(panel->FindChild(name))->IsOn() ? '1' : '0';
        return text;
    };
    // Everything is on before each click. R2 switches off R1 and R3, which gives 0101111 and
    // leaves the S buttons alone. T2 changes nothing, because no window in its parent begins a
    // group.
    const struct {
        const char* clicked;
        int32_t x, y;
        const char* states;
    } cases[] = {
        {"R2", 180, 110, "0101111"},
        {"S2", 480, 110, "1110111"},
        {"R1", 110, 110, "1001111"},
        {"T2", 210, 310, "1111111"},
    };
    for (const auto& c : cases) {
        // Everybody on first, without the group rule.
        for (const char* name : {"R1", "R2", "R3", "S1", "S2", "T1", "T2"}) {
            // Toggle changes this one button and leaves its neighbours alone, which is how a whole
            // group can be on at once.
            auto* button = dynamic_cast<TButton*>(panel->FindChild(name));
            if (!button->IsOn())
                button->Toggle();
        }
        Click(c.x, c.y);
        // Ends the rollover and its capture, so the next click starts from a button at rest.
        Event(E::MouseLeft);
        EXPECT_EQ(states(), c.states) << c.clicked;
    }
    // The script function switches a group the same way.
    Run("SetButtonToggleState( 'R3', true )");
    // Starts from the all-on state that the click on T2 left, so only R1 and R2 go off.
    EXPECT_EQ(states(), "0011111");
}

TEST_F(Buttons, ARadioGroupChangedWhilePressedIsSwitchedAsItIsAtTheRelease)
{
    WaitInScript();
    manager->DoLuaString(panel,
                         "SetBeginGroup(); Button{ name = 'R1', type = kRadio, x = 0, w = 60, h = 30, on = true }()");
    manager->DoLuaString(panel, "Button{ name = 'R2', type = kRadio, x = 100, w = 60, h = 30 }()");
    manager->DoLuaString(panel, "Button{ name = 'R3', type = kRadio, x = 200, w = 60, h = 30 }()");
    auto button = [&](const char* name) { return dynamic_cast<TButton*>(root->FindChild(name)); };
    // Presses R2, which spans 100 to 160, and holds it.
    Event(E::LeftButtonDown, 110, 10);
    // The group changes under the held press: R3 goes, R4 comes, on.
    Run("DestroyWindow( 'R3' )");
    manager->DoLuaString(panel, "Button{ name = 'R4', type = kRadio, x = 300, w = 60, h = 30, on = true }()");
    // Making R4 switched on has already switched off the rest of the group.
    EXPECT_FALSE(button("R1")->IsOn());
    // Deletes R3 for good during the press. A group list gathered at the press would now point to
    // a deleted window.
    Idle(1);
    Event(E::LeftButtonUp, 110, 10);
    // The release works on the group as it stands: R2 goes on, and R4, which was not there at the
    // press, goes off.
    EXPECT_TRUE(button("R2")->IsOn());
    EXPECT_FALSE(button("R4")->IsOn());
    Event(E::MouseLeft);

    // R2's command rebuilds the group while R2 is being pressed: R2 leaves
    // the tree, so its own switching is skipped.
    Run("SetCommand( 'R2', function() DestroyWindow( 'R1' ); DestroyWindow( 'R2' ); DestroyWindow( 'R4' ); "
        "Button{ name = 'R5', type = kRadio, w = 60, h = 30, on = true }() end )");
    TakeJournal();
    Click(110, 10);
    Idle(1);
    EXPECT_EQ(button("R2"), nullptr);
    ASSERT_NE(button("R5"), nullptr);
    // R5 was made on and stays on, because the rest of R2's click, its group switching included,
    // did not run.
    EXPECT_TRUE(button("R5")->IsOn());
    for (const std::string& entry : TakeJournal())
        EXPECT_EQ(entry.find("message 3"), std::string::npos) << entry;
    // The capture that R2 held went with it.
    EXPECT_TRUE(manager->GetCaptures().empty());
}

TEST_F(Buttons, AnActionThatRemovesItsButtonEndsTheClickAndPostsOnlyWithSendToParent)
{
    WaitInScript();
    ProbeModal* dialog = PushProbeModal("dialog", TRect(0, 0, 400, 300));
    // The command destroys its own button in the middle of the click. Without sendToParent the
    // button's own message is dropped, and only the command's action message, type 8, is recorded.
    for (const bool sendToParent : {false, true}) {
        Make("b",
             std::string("x = 100, y = 100, w = 60, h = 30, sendToParent = ") + (sendToParent ? "true" : "false") +
                 ", command = function() DestroyWindow( 'b' ) end",
             dialog);
        ASSERT_NE(dialog->FindChild("b"), nullptr);
        // Emptied for each round, so that the first round's entries do not count in the second.
        Run("got = ''");
        Click(110, 110);
        Idle(1);
        EXPECT_EQ(dialog->FindChild("b"), nullptr);
        EXPECT_TRUE(manager->GetCaptures().empty());
        // With sendToParent the message goes to the top modal window's
        // parent, the root, which leaves it to the script.
        EXPECT_EQ(Global("got"), sendToParent ? "8 LuaAction:b;3 b;" : "8 LuaAction:b;") << sendToParent;
    }
}

TEST_F(Buttons, ACommandAsksForItsButtonNameWhateverTheNameHolds)
{
    WaitInScript();
    // Apart from the first, the names hold quotes, long brackets and comment marks, which would
    // end a Lua string early if the name were pasted into script text. The last one would then set
    // injected.
    const std::string names[] = {"plain", "a ]] b [[ c", "say \"hi\" 'x'; y = 1 --", "]]; injected = true; --[["};
    for (const std::string& name : names) {
        // Built directly rather than with Make, whose single-quoted table text could not carry
        // these names.
        auto* button = new TButton;
        button->SetName(name.c_str());
        button->SetSize(60, 30);
        panel->AddChild(button, true);
        lua_State* L = script->GetState();
        Run("command = function() asked = GetButtonName() end");
        // Fetches the new function from the globals onto the Lua stack, where the handle picks it
        // up.
        lua_pushstring(L, "command");
        lua_gettable(L, LUA_GLOBALSINDEX);
        auto command = std::make_unique<TLuaFunction>(L);
        ASSERT_TRUE(button->SetCommand(command));
        button->DoCommand();
        lua_pushstring(L, "asked");
        lua_gettable(L, LUA_GLOBALSINDEX);
        // A nil answer is turned into a text first, because a std::string must not be built from a
        // null pointer.
        EXPECT_EQ(std::string(lua_tostring(L, -1) ? lua_tostring(L, -1) : "<none>"), name);
        lua_pop(L, 1);
        panel->RemoveChild(button);
        delete button;
    }
    // Neither global was set, so no part of a name ran as script.
    EXPECT_EQ(Global("injected"), "nil");
    EXPECT_EQ(Global("y"), "nil");
    EXPECT_TRUE(LogLinesWith("Lua error").empty());
}

TEST_F(Buttons, ACommandGoesToTheScriptWithItsActionMessage)
{
    // With the script not waiting, both wait in its queues.
    Make("play", "x = 100, y = 100, w = 60, h = 30, command = function() ran = GetButtonName() end");
    // No WaitInScript here: the command is queued rather than run during the click.
    Click(110, 110);
    // Looks at the last message in the queue and copies its fields to globals, where Global can
    // read them.
    Run("n = table.getn( gCommandQueue ); m = table.getn( gMessageQueue ); kind = gMessageQueue[m].type; "
        "named = gMessageQueue[m].name");
    EXPECT_EQ(Global("n"), "1");
    EXPECT_EQ(Global("kind"), "8");
    EXPECT_EQ(Global("named"), "LuaAction:play");
    // Still nil after the whole click, so the command has not run yet.
    EXPECT_EQ(Global("ran"), "nil");
    // Runs the queued entry by hand. GetButtonName still gives the right button, although the
    // click is long over.
    Run("gCommandQueue[1]()");
    EXPECT_EQ(Global("ran"), "play");
    // The button still posts its own message.
    const TJournal journal = TakeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "panel message 3 play"), journal.end());
}

TEST_F(Buttons, ACloseButtonSetsTheReturnValueBeforeItsMessageAndClosesItsModal)
{
    // Records gReturnValue at the moment the message is taken, which shows that it was set before.
    WaitInScript("m.type .. ' ' .. m.name .. ' ' .. tostring( gReturnValue )");
    ProbeModal* dialog = PushProbeModal("dialog", TRect(0, 0, 400, 300));
    Make("ok", "x = 100, y = 100, w = 60, h = 30, close = true", dialog);
    Click(110, 110);
    // Lets the closed dialog be deleted, which the journal then shows.
    Idle(1);
    EXPECT_EQ(manager->GetTopModal(), root);
    const TJournal journal = TakeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "dialog deleted"), journal.end());
    // Its parent went with the modal window, so the message reached the
    // script, which had the return value by then.
    EXPECT_NE(Global("got").find("3 ok ok;"), std::string::npos) << Global("got");
}

TEST_F(Buttons, EnterAndEscapeReachTheDefaultAndCancelButtonsAndHotKeysPressThem)
{
    Make("yes", "x = 100, y = 100, w = 60, h = 30, default = true");
    Make("no", "x = 200, y = 100, w = 60, h = 30, cancel = true, type = kToggle");
    // Characters 13 and 27 are Enter and Escape.
    Event(E::Character, 0, 0, 13);
    Event(E::Character, 0, 0, 27);
    Run("RegisterHotkey( 'n', 'no' )");
    // The hot key was registered as a small n, while the key event carries the capital letter.
    Event(E::KeyDown, 0, 0, 'N');
    const TJournal journal = TakeJournal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "panel message 3 yes"), 1);
    // One from Escape and one from the hot key. Escape sends the message without a press, so the
    // toggle has flipped just once and is on.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "panel message 3 no"), 2);
    EXPECT_TRUE(dynamic_cast<TButton*>(panel->FindChild("no"))->IsOn()) << "only the hot key pressed it";
}

TEST_F(Buttons, TheLabelIsTheWidgetNamedLabelBelowTheButton)
{
    Make("bare", "w = 60, h = 30");
    Run("before = GetLabel( 'bare' )");
    // A button without a label gives an empty text.
    EXPECT_EQ(Global("before"), "");

    TButton* button = Make("b", "w = 60, h = 30, " + std::string(kPushPictures) + ", LabelProbe{ name = 'label' }");
    auto* label = dynamic_cast<LabelProbe*>(button->FindChild("label"));
    ASSERT_NE(label, nullptr);
    // The button passes both calls on to the label widget below it, so the probe's text changes.
    Run("SetLabel( 'b', 'Play' ); after = GetLabel( 'b' )");
    EXPECT_EQ(label->text, TString("Play"));
    EXPECT_EQ(Global("after"), "Play");
    // Selecting a layer shows and hides the pictures only; other children keep their flags.
    for (const uint32_t layer : {0u, 1u, 2u}) {
        button->SelectLayer(layer);
        EXPECT_TRUE(label->GetFlags() & kWindowVisible) << "made after the looks, it shows in look " << layer;
    }

    // A button named "label" is no label, of itself or of its parent.
    TButton* named = Make("label", "w = 60, h = 30", button);
    TString text = "unchanged";
    ASSERT_NE(named, nullptr);
    // Both calls report success without a label: the set is ignored, and the get overwrites the
    // text with an empty one.
    EXPECT_TRUE(named->SetLabel("x"));
    EXPECT_TRUE(named->GetLabel(text));
    EXPECT_EQ(text, TString());
    Run("shadowed = GetLabel( 'b' )");
    EXPECT_EQ(Global("shadowed"), "");
}

TEST_F(Buttons, TypesKeepFourSignedBitsAndOptionsAreOnlyEverSet)
{
    TButton button;
    // The low four bits are kept and read as a signed number: 0x12 loses its high part and gives
    // 2, 8 becomes -8 and 15 becomes -1.
    const std::pair<int32_t, int32_t> types[] = {{2, 2}, {0x12, 2}, {7, 7}, {8, -8}, {15, -1}};
    for (const auto& [given, kept] : types) {
        button.SetType(given);
        EXPECT_EQ(button.GetType(), kept) << given;
    }
    button.SetOptions(TButton::kBeginGroup | TButton::kDefault);
    // A second call adds to the options; kDefault from the first is still there.
    button.SetOptions(TButton::kSendToParent | TButton::kClose | TButton::kCancel);
    EXPECT_EQ(button.GetOptions(),
              TButton::kSendToParentOption | TButton::kCloseOption | IButton::kDefaultOption | IButton::kCancelOption);
    // Beginning a group is kept as a window flag and is not among the options read back.
    EXPECT_TRUE(button.GetFlags() & kWindowBeginsGroup);
    // Another type clicks as a push button and shows no new look.
    button.SetType(5);
    button.SelectLayer(2);
    button.SetState(TButton::kPressed);
    // For type 5 the pressed state picks no layer, so the one selected by hand stays.
    EXPECT_EQ(button.GetCurrentLayer(), 2u);
}

}  // namespace
