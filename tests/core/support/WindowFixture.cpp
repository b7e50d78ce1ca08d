/*
 * Runs a real window manager over a fake script host and probe windows that write what happens to
 * them into one shared journal. A test sends an event with Event or Idle, the manager passes it to
 * its windows, and the probes note it and answer as the test has set them to. TakeJournal returns
 * the lines and empties the journal for the next step. The host notes its own calls in a separate
 * list. The fixture holds plain pointers to the host and windows it has handed over, so they are
 * good only until their owner deletes them.
 */
#include "tests/core/support/WindowFixture.h"

#include "core/graphics/Renderer.h"
#include "core/script/LuaFunction.h"
#include "core/settings/Config.h"
#include "core/windows/Message.h"
#include "lua/lua.h"
#include "lua/lualib.h"

namespace {

class TIdleTask : public TTask {
public:
    bool Run() override { return true; }
};

std::string PointText(const TPoint& point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

void Place(TWindow& window, const std::string& label, const TRect& rect)
{
    window.SetName(label.c_str());
    // Edges become a position and a size: 10, 20, 110, 70 puts the window at 10, 20 with a size of
    // 100 by 50.
    window.MoveTo(rect.left, rect.top);
    window.SetSize(rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

FakeScriptHost::FakeScriptHost() : mState(lua_open())
{
    luaopen_base(mState);
    lua_settop(mState, 0);
}

FakeScriptHost::~FakeScriptHost() { lua_close(mState); }

// Each call makes a new task, and the host keeps no pointer to it, so the caller has to take care
// of it.
TTask* FakeScriptHost::GetTask() { return new TIdleTask; }

void FakeScriptHost::PushWindow(TWindow* window)
{
    calls.push_back("PushWindow " + std::string(window->GetName().CStr()));
    currentWindows.push_back(window);
}

void FakeScriptHost::PopWindow()
{
    calls.push_back("PopWindow");
    // The last window stays, so a pop too many does not leave the list empty. The call is noted
    // either way.
    if (currentWindows.size() > 1)
        currentWindows.pop_back();
}

// Replaces the whole stack with this one window, so earlier pushes are forgotten.
void FakeScriptHost::SetCurrentWindow(TWindow* window) { currentWindows.assign(1, window); }

bool FakeScriptHost::RunScript(const TString& fileName)
{
    // The script is not run; its name is noted and success reported.
    calls.push_back("RunScript " + std::string(fileName.CStr()));
    return true;
}

void FakeScriptHost::DoLuaString(const TString& text) { calls.push_back("DoLuaString " + std::string(text.CStr())); }

void FakeScriptHost::SetGlobalString(const TString& name, const TString& value)
{
    calls.push_back("SetGlobalString " + std::string(name.CStr()) + " " + value.CStr());
}

void FakeScriptHost::RegisterWindowType(const TString& name, TWindowCreator)
{
    calls.push_back("RegisterWindowType " + std::string(name.CStr()));
}

bool FakeScriptHost::SetTextMode(bool on)
{
    const bool previous = textMode;
    textMode = on;
    return previous;
}

bool FakeScriptHost::QueueMessage(TMessage* message, TLuaFunction* command)
{
    // The type and name are copied out before the delete below. A null message is not noted.
    if (message)
        messages.push_back(std::to_string(message->GetType()) + " " + message->GetName().CStr());
    // The host takes ownership of both objects, so the caller must not use them after this call.
    // Deleting null does nothing.
    delete message;
    delete command;
    return true;
}

int FakeScriptHost::Resume(int)
{
    calls.push_back("Resume");
    return 0;
}

ProbeWindow::ProbeWindow(std::string label_, TJournal& journal, const TRect& rect)
    : label(std::move(label_)), mJournal(journal)
{
    Place(*this, label, rect);
}

// The journal is held by reference and written to even here, so it must outlive the window.
ProbeWindow::~ProbeWindow() { mJournal.push_back(label + " deleted"); }

bool ProbeWindow::Record(const std::string& operation)
{
    mJournal.push_back(label + " " + operation);
    // Only the first word is looked up: "down 5,6" is handled if handles contains "down". An
    // operation without a space is looked up whole. The answer is worked out now because the
    // action may delete the window.
    const bool handled = handles.count(operation.substr(0, operation.find(' '))) != 0;
    // The action may delete this window: nothing of it is used afterwards.
    if (std::function<void(const std::string&)> act = action)
        act(operation);
    return handled;
}

bool ProbeWindow::Activate()
{
    Record("activate");
    return activates;
}

void ProbeWindow::Draw() { Record("draw"); }

void ProbeWindow::DrawOverlay() { Record("overlay"); }

void ProbeWindow::OnModalPopped() { Record("popped"); }

bool ProbeWindow::OnMessage(TMessage* message)
{
    // The type and name are put into the line at once, so the journal keeps no pointer to the
    // message.
    return Record("message " + std::to_string(message->GetType()) + " " + message->GetName().CStr());
}

bool ProbeWindow::OnTimer()
{
    // Read before Record, whose action may delete this window and the field with it.
    const bool repeats = repeatsTimer;
    Record("timer");
    return repeats;
}

bool ProbeWindow::OnMouseDown(const TPoint& point) { return Record("down " + PointText(point)); }

bool ProbeWindow::OnMouseButton(const TPoint& point, uint32_t code)
{
    return Record("button " + PointText(point) + " " + std::to_string(code));
}

bool ProbeWindow::OnMouseUp(const TPoint& point) { return Record("up " + PointText(point)); }

bool ProbeWindow::OnMouseMove(const TPoint& point) { return Record("move " + PointText(point)); }

bool ProbeWindow::OnCaptureLost() { return Record("captureLost"); }

bool ProbeWindow::OnChar(char character)
{
    // Going through unsigned char keeps codes above 127 positive where char is signed: E9 is noted
    // as 233, not -23.
    return Record("char " + std::to_string(static_cast<unsigned char>(character)));
}

bool ProbeWindow::OnCharString(const TString& text) { return Record("string " + std::string(text.CStr())); }

bool ProbeWindow::OnKeyDown(char key, uint32_t modifiers)
{
    return Record("key " + std::to_string(static_cast<unsigned char>(key)) + " " + std::to_string(modifiers));
}

void ProbeWindow::OnSetFocus(TWindow* previous)
{
    // No previous window is noted as "none".
    Record("focus from " + std::string(previous ? previous->GetName().CStr() : "none"));
}

ProbeModal::ProbeModal(std::string label_, TJournal& journal, const TRect& rect)
    : label(std::move(label_)), mJournal(journal)
{
    Place(*this, label, rect);
}

ProbeModal::~ProbeModal() { mJournal.push_back(label + " deleted"); }

void ProbeModal::Draw() { mJournal.push_back(label + " draw"); }

bool ProbeModal::OnTimer()
{
    mJournal.push_back(label + " timer");
    // Without a callback the answer is true.
    return onTimer ? onTimer() : true;
}

ProbeButton::ProbeButton(std::string label_, TJournal& journal, uint32_t options, bool takesCommand)
    : ProbeWindow(std::move(label_), journal, TRect(0, 0, 10, 10)), mOptions(options), mTakesCommand(takesCommand)
{}

bool ProbeButton::DoCommand()
{
    Record("command");
    // The command is noted whether or not the button takes it.
    return mTakesCommand;
}

bool ProbeButton::Press()
{
    Record("pressed");
    return true;
}

WindowFixture::WindowFixture()
{
    // The host is also the clock, so Idle can move time on by raising its now field.
    SetDefaultTimerSource(host);
    // From here the manager owns the host, and the plain pointer only gives tests access to it.
    manager = std::make_unique<TWindowManager>(std::unique_ptr<IWindowManagerHost>(host));
    TRenderer::GetInstance()->PushClipRect(TRect(0, 0, 800, 600));
    root = new ProbeModal("root", journal);
    manager->SetRootWindow(root);
    // Making the root window current may add lines of its own; tests start with an empty journal.
    journal.clear();
}

WindowFixture::~WindowFixture()
{
    // The manager goes first, while the journal its windows write to still exists. The host goes
    // with it, so the timer source, which still points there, is cleared next.
    manager.reset();
    SetDefaultTimerSource(nullptr);
    // This setting belongs to the class, not to one window, so it would carry over into the next
    // test.
    TWindow::SetCharacterSwallow(false);
    ClearConfig();
}

ProbeWindow* WindowFixture::AddProbe(TWindow* parent, const std::string& label, const TRect& rect)
{
    auto* probe = new ProbeWindow(label, journal, rect);
    parent->AddChild(probe, false);
    return probe;
}

ProbeModal* WindowFixture::PushProbeModal(const std::string& label, const TRect& rect)
{
    auto* modal = new ProbeModal(label, journal, rect);
    manager->PushModal(modal);
    return modal;
}

void WindowFixture::Event(uint32_t type, int32_t x, int32_t y, uint32_t param, uint32_t modifiers)
{
    TPlatformEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.param = param;
    event.modifiers = modifiers;
    manager->HandleEvent(event);
}

void WindowFixture::Idle(uint32_t afterMs)
{
    // Time moves before the event is sent, so timers that fall due within afterMs are seen in this
    // pass.
    host->now += afterMs;
    Event(TPlatformEvent::Idle);
}

TJournal WindowFixture::TakeJournal()
{
    TJournal taken;
    // Swapping empties the journal in place, so the references held by the probes stay good. Two
    // takes in a row give the new lines and then nothing.
    taken.swap(journal);
    return taken;
}
