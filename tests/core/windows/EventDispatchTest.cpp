// Input events through the tree: to the window under the point, falling
// through to siblings and parents, turned into messages at the modal
// window, and the pointer's leaving told to the windows it left; messages
// up the parent chain.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/settings/Config.h"
#include "core/windows/HoverHook.h"
#include "core/windows/LuaMessageWrapper.h"
#include "core/windows/Message.h"
#include "lua/lua.h"
#include "tests/core/support/WindowFixture.h"

namespace {

using E = TPlatformEvent;

class EventDispatch : public WindowFixture {
protected:
    EventDispatch() { manager->SetScript(&script); }
    ~EventDispatch() override { manager->SetScript(nullptr); }

    FakeScriptHost script;
};

TEST_F(EventDispatch, InputNobodyTakesBecomesAMessageAtTheModalWindow)
{
    struct Case {
        uint32_t type;
        uint32_t param;
        const char* overlayMouse;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {E::KeyDown, 65, "0", {"4 raw:A"}},        {E::LeftButtonUp, 0, "0", {"4 mouse:up"}},
        {E::OtherButton, E::RightUp, "0", {}},     {E::KeyUp, 65, "0", {}},
        {E::LeftButtonUp, 0, "1", {"4 mouse:up"}}, {E::KeyDown, 65, "1", {}},
    };
    AddProbe(root, "box", TRect(0, 0, 100, 100));
    for (const Case& c : cases) {
        SetConfig("overlaymouse", c.overlayMouse);
        script.messages.clear();
        Event(c.type, 10, 10, c.param);
        EXPECT_EQ(script.messages, c.messages) << c.type << " overlaymouse " << c.overlayMouse;
    }
}

TEST_F(EventDispatch, AnUnhandledClickFallsToTheSiblingBelowThenToTheParent)
{
    ProbeWindow* panel = AddProbe(root, "panel", TRect(100, 100, 400, 400));
    ProbeWindow* lower = AddProbe(panel, "lower", TRect(0, 0, 200, 200));
    AddProbe(lower, "deep", TRect(10, 10, 100, 100));
    AddProbe(panel, "hidden", TRect(0, 0, 200, 200))->SetFlags(0);
    AddProbe(panel, "upper", TRect(20, 20, 120, 120));
    Event(E::LeftButtonDown, 150, 150);
    EXPECT_EQ(TakeJournal(), (TJournal{"upper down 30,30", "deep down 40,40", "lower down 50,50", "panel down 50,50"}));
}

// A probe that also writes "leave" when the pointer leaves it.
class LeaveProbe : public ProbeWindow {
public:
    using ProbeWindow::ProbeWindow;
    void OnMouseLeave() override { Record("leave"); }
};

// A window the pointer's moves reach is told once they no longer do,
// however far the pointer jumped: beside it, onto a window over it that
// keeps the move, out of the game's window, or under a modal window pushed
// over it. A move that still reaches it, through a window over it that
// passes moves on, tells it nothing.
TEST_F(EventDispatch, AWindowIsToldWhenThePointerLeavesIt)
{
    auto* item = new LeaveProbe("item", journal, TRect(0, 0, 100, 100));
    root->AddChild(item, false);
    AddProbe(root, "pane", TRect(50, 50, 150, 150));
    AddProbe(root, "keeper", TRect(0, 80, 40, 100))->handles = {"move"};
    const struct {
        const char* name;
        std::function<void()> away;
        bool left;
    } cases[] = {
        {"a move inside it", [&] { Event(E::MouseMove, 30, 20); }, false},
        {"a move through a window over it that passes moves on", [&] { Event(E::MouseMove, 60, 60); }, false},
        {"a jump beside it", [&] { Event(E::MouseMove, 500, 500); }, true},
        {"a jump onto a window over it that keeps the move", [&] { Event(E::MouseMove, 10, 90); }, true},
        {"out of the game's window", [&] { Event(E::MouseLeft); }, true},
        {"a modal window pushed over it", [&] { PushProbeModal("dialog"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event(E::MouseMove, 20, 20);
        TakeJournal();
        c.away();
        const TJournal seen = TakeJournal();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "item leave"), c.left ? 1 : 0);
    }
}

TEST_F(EventDispatch, ModalWindowsBlockTheWindowsBelowThem)
{
    ProbeModal* lower = PushProbeModal("lower");
    ProbeWindow* lowerButton = AddProbe(lower, "lowerButton", TRect(0, 0, 800, 600));
    lowerButton->handles = {"down", "up"};
    ProbeModal* upper = PushProbeModal("upper", TRect(100, 100, 300, 300));
    AddProbe(upper, "label", TRect(0, 0, 50, 50));
    TakeJournal();
    // Beside the small top modal window, over the lower one's button.
    Event(E::LeftButtonDown, 500, 500);
    Event(E::LeftButtonUp, 500, 500);
    // Inside it, over a window that takes nothing, with the button beneath.
    Event(E::LeftButtonDown, 120, 120);
    Event(E::LeftButtonUp, 120, 120);
    EXPECT_EQ(TakeJournal(), (TJournal{"label down 20,20", "label up 20,20"}));
    EXPECT_EQ(script.messages, (std::vector<std::string>{"4 mouse:up", "4 mouse:up"}));
    EXPECT_EQ(manager->GetFocus(), upper);
}

TEST_F(EventDispatch, AClickMovesTheFocusToTheNearestFocusableWindowHandledOrNot)
{
    ProbeWindow* panel = AddProbe(root, "panel", TRect(0, 0, 200, 200));
    panel->AddFlagBits(kWindowTakesFocus);
    ProbeWindow* button = AddProbe(panel, "button", TRect(10, 10, 50, 50));
    button->handles = {"down"};
    TakeJournal();
    Event(E::LeftButtonDown, 20, 20);
    EXPECT_EQ(manager->GetFocus(), panel);
    EXPECT_EQ(TakeJournal(), (TJournal{"button down 10,10", "panel focus from root"}));
    Event(E::LeftButtonDown, 500, 500);
    EXPECT_EQ(manager->GetFocus(), root);
    // Keys go to the focus window and fall up from it.
    Event(E::LeftButtonDown, 20, 20);
    TakeJournal();
    Event(E::KeyDown, 0, 0, 'K');
    EXPECT_EQ(TakeJournal(), (TJournal{"panel key 75 0", "panel message 4 raw:K"}));
}

TEST_F(EventDispatch, HoversGoToTheManagersHook)
{
    class Hook : public THoverHook {
    public:
        bool OnMouseHover(TWindow* window, const TPoint& point) override
        {
            seen =
                std::string(window->GetName().CStr()) + " " + std::to_string(point.x) + "," + std::to_string(point.y);
            return true;
        }
        std::string seen;
    } hook;
    ProbeWindow* button = AddProbe(root, "button", TRect(100, 100, 200, 200));
    auto* label = new TWindow;
    label->SetName("label");
    label->MoveTo(10, 10);
    label->SetSize(50, 50);
    button->AddChild(label, false);
    Event(E::MouseHover, 120, 130);
    EXPECT_EQ(hook.seen, "");
    manager->SetHoverHook(&hook);
    Event(E::MouseHover, 120, 130);
    EXPECT_EQ(hook.seen, "label 10,20");
    manager->SetHoverHook(nullptr);
}

TEST_F(EventDispatch, TheCharacterOfAFiredHotKeyIsDropped)
{
    auto* save = new ProbeButton("save", journal, 0);
    root->AddChild(save, false);
    save->MoveTo(100, 100);
    ProbeWindow* field = AddProbe(root, "field", TRect());
    root->SetFocusWindow(field);
    root->RegisterHotKey("Ctrl-S", "save");
    TakeJournal();
    Event(E::KeyDown, 0, 0, 'S', E::Control);
    Event(E::Character, 0, 0, 19);
    Event(E::Character, 0, 0, 'x');
    EXPECT_EQ(TakeJournal(), (TJournal{"field key 83 2", "save pressed", "field char 120"}));
    // A hot key without a character of its own drops the next one typed.
    Event(E::KeyDown, 0, 0, 'S', E::Control);
    Event(E::KeyUp, 0, 0, 'S');
    Event(E::UnicodeCharacter, 0, 0, 'y');
    Event(E::UnicodeCharacter, 0, 0, 'z');
    EXPECT_EQ(TakeJournal(), (TJournal{"field key 83 2", "save pressed", "field string z", "field char 122"}));
}

TEST_F(EventDispatch, ACodePointOfSeveralBytesIsNotHandedOnAsOneCharacter)
{
    ProbeWindow* field = AddProbe(root, "field", TRect());
    root->SetFocusWindow(field);
    TakeJournal();
    Event(E::UnicodeCharacter, 0, 0, 0xE9);
    Event(E::UnicodeCharacter, 0, 0, 'e');
    EXPECT_EQ(TakeJournal(), (TJournal{"field string \xC3\xA9", "field string e", "field char 101"}));
}

TEST_F(EventDispatch, MessagesClimbToTheModalWindowItsFocusWindowThenTheScript)
{
    ProbeModal* dialog = PushProbeModal("dialog");
    ProbeWindow* panel = AddProbe(dialog, "panel", TRect());
    ProbeWindow* inner = AddProbe(panel, "inner", TRect());
    ProbeWindow* field = AddProbe(root, "field", TRect());
    dialog->SetFocusWindow(field);
    TakeJournal();

    inner->SendMessage(new TMessage(kButtonPress, "one", nullptr));
    EXPECT_EQ(TakeJournal(), (TJournal{"inner message 3 one", "panel message 3 one", "field message 3 one"}));
    EXPECT_EQ(script.messages, (std::vector<std::string>{"3 one"}));

    panel->handles = {"message"};
    inner->SendMessage(new TMessage(kButtonPress, "two", nullptr));
    field->handles = {"message"};
    dialog->SendMessage(new TMessage(kButtonPress, "three", nullptr));
    EXPECT_EQ(script.messages.size(), 1u);

    // Without a modal window above, the message is dropped.
    TWindow loose;
    loose.SendMessage(new TMessage(kButtonPress, "four", nullptr));
}

TEST_F(EventDispatch, WindowsAreShownTheMessageAScriptPostedNotItsWrapper)
{
    lua_State* L = script.GetState();
    TLuaMessageWrapper::InstallMetatable(L);
    auto* posted = new TMessage(kUserMessageBase, "scripted", nullptr);
    TLuaMessageWrapper::PushObject(L, posted);
    auto* wrapper = new TLuaMessageWrapper(L);
    ProbeWindow* window = AddProbe(root, "window", TRect());
    TMessage* seen = nullptr;
    window->action = [&](const std::string&) { seen = posted; };
    window->handles = {"message"};
    window->SendMessage(wrapper);
    window->action = nullptr;
    EXPECT_EQ(seen, posted);
    EXPECT_EQ(TakeJournal(), (TJournal{"window message 1000 scripted"}));
}

}  // namespace
