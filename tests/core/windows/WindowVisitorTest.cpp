// Visitors over children, and window timers on their modal window's clock.

#include <string>

#include <gtest/gtest.h>

#include "core/windows/ChildrenDelete.h"
#include "core/windows/GetLargest.h"
#include "core/windows/ModalPoppedSpider.h"
#include "core/windows/WindowAnim.h"
#include "core/windows/WindowClearFlags.h"
#include "tests/core/support/WindowFixture.h"

namespace {

// Without a display nothing is drawn: the journal holds only what the
// visits and timers do.
class WindowVisitors : public WindowFixture {
protected:
    WindowVisitors() { host->displayUsable = false; }
};

// Records the visited windows; a visit may act on the tree.
class RecordingSpider : public TWindowSpider {
public:
    explicit RecordingSpider(std::function<void(TWindow*)> act = nullptr) : mAct(std::move(act)) {}
    bool Visit(TWindow* child) override
    {
        // The name is noted before the act, which may take the window out of the tree.
        visited.push_back(child->GetName().CStr());
        if (mAct)
            mAct(child);
        return true;
    }
    std::vector<std::string> visited;

private:
    std::function<void(TWindow*)> mAct;
};

TEST_F(WindowVisitors, WalksGoNewestFirstOrOldestFirstAndSkipWindowsThatLeft)
{
    AddProbe(root, "a", TRect());
    ProbeWindow* b = AddProbe(root, "b", TRect());
    AddProbe(root, "c", TRect());
    RecordingSpider backwards;
    // With true the walk goes from the oldest child to the newest, the reverse of the order in
    // which the children are kept.
    root->VisitChildren(backwards, true);
    EXPECT_EQ(backwards.visited, (std::vector<std::string>{"a", "b", "c"}));
    // Each visit destroys the visited window; the first also takes b away.
    RecordingSpider destroying([&](TWindow* child) {
        // Destroying takes the window out of the tree at once but only queues its deletion, so its
        // name can still be read on the next line.
        manager->DestroyWindow(child);
        if (child->GetName() == "c")
            manager->DestroyWindow(b);
    });
    root->VisitChildren(destroying, false);
    // b left during the visit to c, before its own turn, and is skipped.
    EXPECT_EQ(destroying.visited, (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(root->GetChildren().empty());
    TakeJournal();
    // The next event deletes the queued windows in the order in which they were destroyed, b right
    // after c.
    Idle(0);
    EXPECT_EQ(TakeJournal(), (TJournal{"c deleted", "b deleted", "a deleted"}));
}

TEST_F(WindowVisitors, DeletingChildrenQueuesThemForTheNextEvent)
{
    ProbeWindow* panel = AddProbe(root, "panel", TRect());
    for (const char* label : {"a", "b", "c"})
        AddProbe(panel, label, TRect());
    panel->DeleteChildren();
    EXPECT_TRUE(panel->GetChildren().empty());
    EXPECT_TRUE(TakeJournal().empty());
    // Any platform event will do to delete what is queued, here a paint event. Only the number of
    // entries is checked, not their order.
    Event(TPlatformEvent::Paint);
    EXPECT_EQ(TakeJournal().size(), 3u);
}

TEST_F(WindowVisitors, TheLargestExtentOfTheChildren)
{
    ProbeWindow* window = AddProbe(root, "window", TRect(0, 0, 20, 20));
    AddProbe(window, "a", TRect(10, 10, 50, 60));
    AddProbe(window, "b", TRect(40, 0, 120, 30));
    // The search starts from the window's own size, so smaller children cannot lower the result.
    GetLargest largest(window->GetWidth(), window->GetHeight());
    window->VisitChildren(largest, false);
    // Far edges count, not sizes: b is 80 wide but ends at 120, while the height 60 comes from the
    // lower edge of a.
    EXPECT_EQ(largest.GetWidth(), 120);
    EXPECT_EQ(largest.GetHeight(), 60);
}

TEST_F(WindowVisitors, ClearingFlagsReachesEveryWindowOfTheTree)
{
    ProbeWindow* panel = AddProbe(root, "panel", TRect());
    ProbeWindow* inner = AddProbe(panel, "inner", TRect());
    ProbeModal* dialog = PushProbeModal("dialog");
    ProbeWindow* field = AddProbe(dialog, "field", TRect());
    // The casts give the list a single element type; it cannot be deduced from mixed pointer
    // types.
    for (TWindow* window : {static_cast<TWindow*>(root), static_cast<TWindow*>(panel), static_cast<TWindow*>(inner),
                            static_cast<TWindow*>(dialog), static_cast<TWindow*>(field)})
        window->SetFlags(kWindowVisible | kWindowDrawnOffscreen);
    // The argument holds the bits to keep, hence the complement of the one to clear.
    TWindowClearFlags clear(~uint32_t(kWindowDrawnOffscreen), true);
    // Visiting the root directly clears the root too; a walk over its children would leave it out.
    clear.Visit(root);
    for (TWindow* window : {static_cast<TWindow*>(root), static_cast<TWindow*>(panel), static_cast<TWindow*>(inner),
                            static_cast<TWindow*>(dialog), static_cast<TWindow*>(field)})
        EXPECT_EQ(window->GetFlags() & 0xFF00, uint32_t(kWindowVisible)) << window->GetName().CStr();
}

TEST_F(WindowVisitors, APoppedModalWindowTellsEachWindowAfterItsChildren)
{
    ProbeModal* dialog = PushProbeModal("dialog");
    ProbeWindow* panel = AddProbe(dialog, "panel", TRect());
    AddProbe(panel, "inner", TRect());
    AddProbe(dialog, "later", TRect());
    TakeJournal();
    manager->PopModal();
    // At each level the newest child comes first, so later precedes the panel, and inner is told
    // before the panel that holds it. The dialog makes no entry of its own.
    EXPECT_EQ(TakeJournal(), (TJournal{"later popped", "inner popped", "panel popped"}));
}

TEST_F(WindowVisitors, ATimerRepeatsUntilTheWindowDeclines)
{
    ProbeWindow* ticking = AddProbe(root, "ticking", TRect());
    ticking->StartTimer(100, true, true, false);
    TakeJournal();
    // Nothing is due at 99 ms. The timer then runs at 100 and at 200 ms.
    Idle(99);
    EXPECT_TRUE(TakeJournal().empty());
    Idle(1);
    Idle(100);
    EXPECT_EQ(TakeJournal(), (TJournal{"ticking timer", "ticking timer"}));
    // The window's answer to a timer call decides whether it repeats. The next call still comes,
    // at 300 ms, and is the last; its task then leaves the modal window's list.
    ticking->repeatsTimer = false;
    Idle(100);
    Idle(100);
    EXPECT_EQ(TakeJournal(), (TJournal{"ticking timer"}));
    EXPECT_EQ(root->GetTasks().Size(), 0u);
}

TEST_F(WindowVisitors, AStoppedTimerEndsWithoutCallingItsWindow)
{
    ProbeWindow* ticking = AddProbe(root, "ticking", TRect());
    ticking->StartTimer(100, true, true, false);
    TWindowAnim* old = ticking->GetAnimTask();
    // Stopping does not take the task off the list. It stays there, cut off from its window, until
    // it next runs, which is why two tasks are counted below.
    ticking->StopTimer();
    ticking->repeatsTimer = false;
    ticking->StartTimer(50, false, true, false);
    EXPECT_NE(ticking->GetAnimTask(), old);
    EXPECT_EQ(root->GetTasks().Size(), 2u);
    TakeJournal();
    // Long enough for both tasks to come due: the new one at 50 ms makes the single entry, and the
    // old one at 100 ms ends without a call.
    Idle(100);
    EXPECT_EQ(TakeJournal(), (TJournal{"ticking timer"}));
    EXPECT_EQ(root->GetTasks().Size(), 0u);
}

TEST_F(WindowVisitors, AWindowOutsideEveryModalWindowHasNoTimer)
{
    ProbeWindow loose("loose", journal);
    // The timer's task would live in the list of the window's modal window. Without one nothing is
    // started, and the task stays null.
    loose.StartTimer(10, true, true, false);
    EXPECT_EQ(loose.GetAnimTask(), nullptr);
}

TEST_F(WindowVisitors, AWindowDestroyedInItsOwnTimerIsNotTouchedAgain)
{
    ProbeWindow* ticking = AddProbe(root, "ticking", TRect());
    ProbeWindow* deleted = AddProbe(root, "deleted", TRect());
    // This window is only queued for deletion in its timer call, while the other one deletes
    // itself on the spot. After either call the timer must not go back to the window.
    ticking->action = [this, ticking](const std::string&) { manager->DestroyWindow(ticking); };
    deleted->action = [deleted](const std::string& operation) {
        // The same action is called for other operations too, so only the timer call may delete.
        if (operation == "timer") {
            deleted->GetParent()->RemoveChild(deleted);
            delete deleted;
        }
    };
    ticking->StartTimer(10, true, true, false);
    deleted->StartTimer(10, true, true, false);
    TakeJournal();
    Idle(10);
    // The second window is gone within the pass. The first is deleted by the next event, and
    // neither timer runs a second time.
    EXPECT_EQ(TakeJournal(), (TJournal{"ticking timer", "deleted timer", "deleted deleted"}));
    Idle(10);
    EXPECT_EQ(TakeJournal(), (TJournal{"ticking deleted"}));
    Idle(10);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(root->GetTasks().Size(), 0u);
}

TEST_F(WindowVisitors, TimersStandStillWhileADialogCoversTheirModalWindow)
{
    ProbeWindow* ticking = AddProbe(root, "ticking", TRect());
    ticking->StartTimer(100, true, true, false);
    // Half of the 100 ms is used up before the dialog opens.
    Idle(50);
    ProbeModal* dialog = PushProbeModal("dialog");
    dialog->onTimer = [] { return false; };
    dialog->StartTimer(20, false, true, false);
    TakeJournal();
    // These 500 ms count on the dialog's clock only. Its timer declines to repeat and so makes
    // just one entry.
    Idle(500);
    EXPECT_EQ(TakeJournal(), (TJournal{"dialog timer"}));
    manager->DoPopModal("dialog");
    // The root's clock goes on from 50: 49 ms more make 99, which is too early, and the last one
    // brings it to 100.
    Idle(49);
    EXPECT_EQ(TakeJournal(), (TJournal{"dialog deleted"}));
    Idle(1);
    EXPECT_EQ(TakeJournal(), (TJournal{"ticking timer"}));
}

}  // namespace
