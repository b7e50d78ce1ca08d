// The window tree: children and their order, flags, hit tests, opaque
// windows, identities.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/windows/Message.h"
#include "tests/core/support/WindowFixture.h"

namespace {

class WindowTree : public WindowFixture {};

TEST_F(WindowTree, ALaterChildIsHitFirst)
{
    ProbeWindow* older = AddProbe(root, "older", TRect(0, 0, 100, 100));
    ProbeWindow* newer = AddProbe(root, "newer", TRect(50, 50, 150, 150));
    // New children go to the front of the list, and hit tests take the first match. At (60, 60),
    // which both cover, the newer one is therefore found.
    EXPECT_EQ(root->GetChildren().front(), newer);
    EXPECT_EQ(root->FindChildAt(TPoint(60, 60)), newer);
    EXPECT_EQ(root->FindChildAt(TPoint(10, 10)), older);
    // A point that no child covers gives the asked window itself, not null.
    EXPECT_EQ(root->FindChildAt(TPoint(500, 500)), root);
}

TEST_F(WindowTree, PointsAndRectanglesBetweenAWindowItsParentAndTheScreen)
{
    ProbeWindow* panel = AddProbe(root, "panel", TRect(100, 50, 300, 250));
    ProbeWindow* inner = AddProbe(panel, "inner", TRect(10, 20, 40, 60));
    // The parent's corner is added to the window's own: 100 + 10 and 50 + 20 give (110, 70), and
    // the size stays 30 x 40.
    EXPECT_EQ(inner->GetScreenRect(), TRect(110, 70, 140, 110));
    EXPECT_EQ(inner->GetLocalRect(), TRect(0, 0, 30, 40));
    EXPECT_EQ(inner->GetRect(), TRect(10, 20, 40, 60));
    TPoint point(5, 6);
    // The conversions change the point in place, so each step below starts from the last result:
    // (5, 6) becomes (115, 76) on the screen, (15, 26) in the panel and (5, 6) again in inner.
    inner->ToScreen(point);
    EXPECT_EQ(point, TPoint(115, 76));
    panel->ScreenToWindow(point);
    EXPECT_EQ(point, TPoint(15, 26));
    inner->FromParent(point);
    EXPECT_EQ(point, TPoint(5, 6));
}

TEST_F(WindowTree, HiddenWindowsAndWhatTheyHoldAreNeverHit)
{
    ProbeWindow* panel = AddProbe(root, "panel", TRect(100, 100, 300, 300));
    ProbeWindow* inner = AddProbe(panel, "inner", TRect(10, 10, 50, 50));
    ProbeWindow* hidden = AddProbe(panel, "hidden", TRect(10, 10, 50, 50));
    // The hidden window is newer than inner and covers the same area, so it would be hit first if
    // its flags did not count.
    hidden->SetFlags(0);
    EXPECT_EQ(root->FindDeepestChildAt(TPoint(120, 120), TWindow::kUnlimitedDepth), inner);
    // When the depth runs out above a deeper hit, the result is null, not the window reached so
    // far.
    EXPECT_EQ(root->FindDeepestChildAt(TPoint(120, 120), 1), nullptr);
    EXPECT_EQ(root->FindDeepestChildAt(TPoint(250, 250), TWindow::kUnlimitedDepth), panel);
    panel->SetFlags(0);
    EXPECT_EQ(root->FindDeepestChildAt(TPoint(120, 120), TWindow::kUnlimitedDepth), root);
    // Hiding matters to a search from above; asked directly, the hidden panel still answers with
    // itself.
    EXPECT_EQ(panel->FindChildAt(TPoint(20, 20)), panel);
}

TEST_F(WindowTree, SetFlagsChangesOnlyTheMiddleByte)
{
    ProbeWindow* window = AddProbe(root, "window", TRect());
    window->AddFlagBits(0x10003);
    window->SetFlags(0xFF00);
    // The low byte 03 set before survives, the middle byte becomes FF, and the bit 0x10000 does
    // not show in the flags read back.
    EXPECT_EQ(window->GetFlags(), 0xFF03u);

    // Letting a whole draw period pass clears the dirty state, so that what follows shows which
    // calls set it: equal flags do not, changed ones do.
    Idle(TWindowManager::kDrawPeriod);
    EXPECT_FALSE(manager->IsDirty());
    window->SetFlags(0xFF00);
    EXPECT_FALSE(manager->IsDirty());
    window->SetFlags(0);
    EXPECT_TRUE(manager->IsDirty());
}

TEST_F(WindowTree, ARefusedActivationUndoesTheAddition)
{
    auto* child = new ProbeWindow("child", journal);
    child->activates = false;
    // A refused child has no parent and is not deleted. It still belongs to the caller, who can
    // add it again, as below.
    EXPECT_FALSE(root->AddChild(child, true));
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_TRUE(root->GetChildren().empty());
    child->activates = true;
    EXPECT_TRUE(root->AddChild(child, true));
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(TakeJournal(), (TJournal{"child activate", "child activate"}));
}

TEST_F(WindowTree, LookUpsByNameAndAncestry)
{
    ProbeWindow* panel = AddProbe(root, "panel", TRect());
    ProbeWindow* inner = AddProbe(panel, "inner", TRect());
    ProbeModal* dialog = PushProbeModal("dialog");
    ProbeWindow* field = AddProbe(dialog, "field", TRect());
    EXPECT_EQ(root->FindChild("inner"), inner);
    // The depth counts levels below the asked window: 0 looks at the window alone, 1 also at its
    // direct children, so inner is out of reach.
    EXPECT_EQ(root->FindChild("inner", 1), nullptr);
    EXPECT_EQ(root->FindChild("root", 0), root);
    EXPECT_EQ(root->FindChild("nobody"), nullptr);
    EXPECT_EQ(inner->GetParentModal(), root);
    EXPECT_EQ(field->GetParentModal(), dialog);
    // The search begins above the window, so a modal window never gives itself, and the root has
    // none.
    EXPECT_EQ(dialog->GetParentModal(), root);
    EXPECT_EQ(root->GetParentModal(), nullptr);

    EXPECT_TRUE(TWindow::ResolveInheritedFlag(inner));
    // Inner's own flags stay as they were; hiding an ancestor is enough to turn the resolved flag
    // off.
    panel->SetFlags(0);
    EXPECT_FALSE(TWindow::ResolveInheritedFlag(inner));
    TWindow loose;
    EXPECT_FALSE(TWindow::ResolveInheritedFlag(&loose));
}

TEST_F(WindowTree, IdTextsAreTheNumberInHexadecimalPaddedToEightCharacters)
{
    ProbeWindow* window = AddProbe(root, "window", TRect());
    std::ostringstream hex;
    hex << std::hex << window->GetId();
    // The padding is spaces on the left, not zeros: an id of 0x2a reads as six spaces and "2a".
    EXPECT_EQ(window->GetIdString().CStr(), std::string(8 - hex.str().size(), ' ') + hex.str());
}

TEST_F(WindowTree, AnOpaqueScreenSizedWindowMakesItsModalWindowOpaque)
{
    ProbeModal* dialog = PushProbeModal("dialog", TRect(0, 0, 400, 300));
    ProbeWindow* backdrop = AddProbe(dialog, "backdrop", TRect());
    backdrop->SetFlags(kWindowVisible | kWindowOpaque);
    EXPECT_FALSE(dialog->GetFlags() & kWindowOpaque);
    // The size is measured against the 800 x 600 screen, not against the 400 x 300 dialog. One
    // pixel less, as in 799 x 600, takes the flag away again.
    backdrop->SetSize(800, 600);
    EXPECT_TRUE(dialog->GetFlags() & kWindowOpaque);
    backdrop->SetSize(799, 600);
    EXPECT_FALSE(dialog->GetFlags() & kWindowOpaque);
    backdrop->SetSize(800, 600);
    // Removal hands the window back to the caller, hence the delete at the end.
    dialog->RemoveChild(backdrop);
    EXPECT_FALSE(dialog->GetFlags() & kWindowOpaque);
    delete backdrop;
}

TEST_F(WindowTree, AWindowLeavingItsModalWindowTakesItsOpaqueWindowsAlong)
{
    ProbeModal* dialog = PushProbeModal("dialog");
    ProbeWindow* panel = AddProbe(dialog, "panel", TRect());
    ProbeWindow* backdrop = AddProbe(panel, "backdrop", TRect());
    backdrop->SetFlags(kWindowVisible | kWindowOpaque);
    backdrop->SetSize(800, 600);
    EXPECT_TRUE(dialog->GetFlags() & kWindowOpaque);
    // The panel itself is not opaque. The dialog loses the flag because of the backdrop inside it,
    // so a removal has to account for the whole subtree.
    dialog->RemoveChild(panel);
    EXPECT_FALSE(dialog->GetFlags() & kWindowOpaque);
    delete panel;
}

}  // namespace
