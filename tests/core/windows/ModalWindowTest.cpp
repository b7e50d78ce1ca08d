// Modal windows: hot keys, Enter and Escape, named commands, opaque
// windows, the closing message, the focus link.

#include <string>

#include <gtest/gtest.h>

#include "core/windows/Message.h"
#include "tests/core/support/WindowFixture.h"

namespace {

using E = TPlatformEvent;

class ModalWindowTest : public WindowFixture {
protected:
    ModalWindowTest()
    {
        host->displayUsable = false;
        manager->SetScript(&script);
    }
    // The script is a member of this class and dies before the base fixture's manager, so the
    // manager must let go of it here.
    ~ModalWindowTest() override { manager->SetScript(nullptr); }

    ProbeButton* AddButton(TWindow* parent, const std::string& label, uint32_t options, bool takesCommand = true)
    {
        auto* button = new ProbeButton(label, journal, options, takesCommand);
        button->MoveTo(500, 500);
        parent->AddChild(button, false);
        return button;
    }

    FakeScriptHost script;
};

TEST_F(ModalWindowTest, HotKeyTextsHaveOneNormalForm)
{
    // Modifiers come out in lower case and in a fixed order, with "Control" shortened to "ctrl",
    // and the key letter in upper case: "Alt-Shift-x" becomes "shift-alt-X". A lone "@" and the
    // empty text stay as they are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Alt-Shift-x", "shift-alt-X"},
        {"shift-alt-X", "shift-alt-X"},
        {"SHIFT-ALT-x", "shift-alt-X"},
        {"Control-Alt-q", "ctrl-alt-Q"},
        {"F", "F"},
        {"@q", "@Q"},
        {"@", "@"},
        {"", ""},
    };
    for (const auto& [key, normal] : cases)
        EXPECT_EQ(TModalWindow::NormaliseHotKey(key.c_str()).CStr(), normal) << key;
}

TEST_F(ModalWindowTest, AHotKeyFiresWithExactlyItsModifiers)
{
    AddButton(root, "save", 0);
    root->RegisterHotKey("Ctrl-S", "save");
    // An extra Shift is enough to keep "Ctrl-S" from firing.
    Event(E::KeyDown, 0, 0, 'S', E::Control | E::Shift);
    EXPECT_TRUE(TakeJournal().empty());
    Event(E::KeyDown, 0, 0, 'S', E::Control);
    EXPECT_EQ(TakeJournal(), (TJournal{"save pressed"}));
    // With "@" the modifiers do not matter: the same Ctrl+Shift+S that did nothing above now
    // presses the button.
    root->RegisterHotKey("@s", "save");
    Event(E::KeyDown, 0, 0, 'S', E::Control | E::Shift);
    EXPECT_EQ(TakeJournal(), (TJournal{"save pressed"}));
    // An empty button name removes the hot key. "ctrl-s" removes what was registered as "Ctrl-S",
    // because both have the same normal form. An empty key with a button name adds nothing that
    // this key press could fire.
    root->RegisterHotKey("@s", "");
    root->RegisterHotKey("ctrl-s", "");
    root->RegisterHotKey("", "save");
    Event(E::KeyDown, 0, 0, 'S', E::Control);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ModalWindowTest, AHotKeyWithoutItsButtonIsLoggedAndStillFires)
{
    // This window has the right name but is no button, so it is reported just like a name that
    // does not exist.
    AddProbe(root, "plain", TRect());
    root->RegisterHotKey("p", "plain");
    root->RegisterHotKey("q", "missing");
    Event(E::KeyDown, 0, 0, 'P');
    Event(E::KeyDown, 0, 0, 'Q');
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"ERROR: Hot key button not found. Button:'plain'",
                                                        "ERROR: Hot key button not found. Button:'missing'"}));
    // The hot key uses up the key press even without a button; otherwise the script would have
    // received a raw key message such as "4 raw:P".
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(ModalWindowTest, EnterAndEscapePressTheShownDefaultAndCancelButtons)
{
    // The hidden button is added before the shown one, so a search that ignored visibility would
    // meet it first.
    AddButton(root, "hidden default", IButton::kDefaultOption)->SetFlags(0);
    ProbeWindow* panel = AddProbe(root, "panel", TRect());
    AddButton(panel, "default", IButton::kDefaultOption);
    ProbeWindow* hiddenPanel = AddProbe(root, "hidden panel", TRect());
    // This button keeps its own visible flag; only its parent is hidden, and that is enough to
    // rule it out.
    AddButton(hiddenPanel, "hidden cancel", IButton::kCancelOption);
    hiddenPanel->SetFlags(0);
    AddButton(root, "cancel", IButton::kCancelOption);
    Event(E::Character, 0, 0, TModalWindow::kEnter);
    Event(E::Character, 0, 0, TModalWindow::kEscape);
    // Enter and Escape run the button's command, whereas a hot key presses it, hence "command"
    // here and "pressed" in the hot key tests.
    EXPECT_EQ(TakeJournal(), (TJournal{"default command", "cancel command"}));
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(ModalWindowTest, AKeyNoButtonTookBecomesADefaultActionForTheFocusWindow)
{
    // The button is a default button but declines the command, so Enter counts as not taken.
    AddButton(root, "refusing", IButton::kDefaultOption, false);
    ProbeWindow* field = AddProbe(root, "field", TRect());
    Event(E::Character, 0, 0, TModalWindow::kEnter);
    // The message has type 2 and an empty name, which leaves the trailing space.
    EXPECT_EQ(script.messages, (std::vector<std::string>{"2 "}));
    manager->SetFocus(field);
    TakeJournal();
    Event(E::Character, 0, 0, TModalWindow::kEscape);
    // The field is offered the character first. As it does not handle it and no cancel button
    // exists, the key comes back to the field as a message of type 2.
    EXPECT_EQ(TakeJournal(), (TJournal{"field char 27", "field message 2 "}));
}

TEST_F(ModalWindowTest, ANamedCommandClosesTheModalWindowOfThatName)
{
    PushProbeModal("dialog");
    PushProbeModal("confirm");
    // Handled whether or not they close anything.
    for (const char* name : {"", "nobody"}) {
        manager->PostMessage(new TMessage(kCloseWindow, name, nullptr));
        manager->DeliverMessages();
    }
    // Neither the empty name nor the unknown one closed anything: root, dialog and confirm are all
    // still on the stack.
    EXPECT_EQ(manager->GetModalStack().size(), 3u);
    manager->PostMessage(new TMessage(kCloseWindow, "dialog", nullptr));
    manager->DeliverMessages();
    // Closing "dialog" takes "confirm", which lies above it, along, so root is on top again.
    EXPECT_EQ(manager->GetTopModal(), root);
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(ModalWindowTest, TheFocusLinkTakesTheFocusWhenTheModalWindowGetsIt)
{
    ProbeModal* dialog = PushProbeModal("dialog");
    ProbeWindow* first = AddProbe(dialog, "first", TRect());
    ProbeWindow* second = AddProbe(dialog, "second", TRect());
    // The dialog has the focus at this point, so setting its link moves the focus at once.
    dialog->SetFocusWindow(first);
    EXPECT_EQ(manager->GetFocus(), first);
    manager->SetFocus(root);
    // While the focus is in another modal window, only the link changes and the focus stays on
    // root.
    dialog->SetFocusWindow(second);
    EXPECT_EQ(manager->GetFocus(), root);
    manager->SetFocus(dialog);
    EXPECT_EQ(manager->GetFocus(), second);
    // The previous window is the dialog both times, even though root had the focus before the
    // second change: the focus reaches the dialog first and is then passed on to the linked
    // window.
    EXPECT_EQ(TakeJournal(), (TJournal{"first focus from dialog", "second focus from dialog"}));
    manager->DestroyWindow(second);
    Event(E::Idle);
    // After the idle event the link no longer points to the destroyed window, and the focus is
    // empty rather than back on the dialog.
    EXPECT_EQ(dialog->GetFocusWindow(), nullptr);
    EXPECT_EQ(manager->GetFocus(), nullptr);
}

}  // namespace
