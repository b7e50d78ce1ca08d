#include "tests/assets/support/ResumedPictures.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/app/ScreenCatalogue.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"

namespace {

// The frames, this many passes after the screen came to rest.
constexpr int kFramesAt[] = {0, 7, 14, 21, 37};
// Pixels that may differ though nothing was seen to move there: the rims of
// things that moved only a little between the frames; and what moves by
// itself, stood still where a box over the screen found it (the temple
// doors' leaves).
constexpr int kPixelsAtMovingRims = 300;
constexpr int kPixelsStoodStillUnderABox = 2000;
// At rest once nothing flies and no effect runs for this long.
constexpr int kRestPasses = 40;
constexpr int kMostRestPasses = 3000;
constexpr uint32_t kMarked = 0xFFFF00FFu;
const TPoint kPointerAtRest(1023, 0);

// The screen rectangles of the windows under the window whose name begins
// with the word.
void CollectRects(TWindow& window, const std::string& word, std::vector<TRect>& found)
{
    for (TWindow* child : window.GetChildren()) {
        if (std::string(child->GetName().CStr()).rfind(word, 0) == 0)
            found.push_back(child->GetScreenRect());
        else
            CollectRects(*child, word, found);
    }
}

bool Differs(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2)
            return true;
    return false;
}

}  // namespace

ResumedPictures::TFrames ResumedPictures::FramesAtRest()
{
    // What the player holds goes back to the bar, as a close puts it.
    if (CGameMain* game = Running() ? CGameMain::GetInstance() : nullptr) {
        game->SetSelectedInventoryIndex(-1);
        game->SetSelectedMiniInventoryIndex(-1);
    }
    AwaitRest();
    // The pointer rests on nothing a screen lights, then leaves the window.
    MoveMouse(kPointerAtRest.x, kPointerAtRest.y);
    LeaveWindow();
    TFrames taken;
    int passes = 0;
    for (const int at : kFramesAt) {
        Passes(at - passes);
        passes = at;
        taken.frames.push_back(ScreenFrame(taken));
    }
    return taken;
}

::testing::AssertionResult ResumedPictures::DrawnAlike(const TFrames& before, const TFrames& after,
                                                       const std::string& name)
{
    const TArgbImage& a = before.frames.front();
    const TArgbImage& b = after.frames.front();
    if (a.width != b.width || a.height != b.height)
        return ::testing::AssertionFailure() << "frames of other sizes";
    TArgbImage marked = b;
    int differing = 0;
    const auto leftOut = [&before, &after](const TPoint& point) {
        for (const TFrames* taken : {&before, &after})
            for (const TRect& rect : taken->leftOut)
                if (rect.Contains(point))
                    return true;
        return false;
    };
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!Differs(a.At(x, y), b.At(x, y)) || leftOut(TPoint(x, y)))
                continue;
            bool moving = false;
            for (const TFrames* taken : {&before, &after})
                for (const TArgbImage& frame : taken->frames)
                    moving = moving || Differs(frame.At(x, y), taken->frames.front().At(x, y));
            if (!moving) {
                ++differing;
                marked.At(x, y) = kMarked;
            }
        }
    const std::string file = outputFolder + "/" + name;
    WritePng(file + "_before.png", a);
    WritePng(file + "_after.png", b);
    WritePng(file + "_differing.png", marked);
    const int mayDiffer = before.covered || after.covered ? kPixelsStoodStillUnderABox : kPixelsAtMovingRims;
    if (differing <= mayDiffer)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ (" << mayDiffer << " may), marked in " << file
                                         << "_differing.png";
}

void ResumedPictures::AwaitRest()
{
    for (int quiet = 0, pass = 0; quiet < kRestPasses && pass < kMostRestPasses && Running(); ++pass) {
        const CGameScenario* scene = Scenario();
        const bool flying = scene && std::any_of(scene->mItems.begin(), scene->mItems.end(),
                                                 [](const auto& item) { return item->flying; });
        IParticleOverlay* overlay = IParticleOverlay::GetInstance();
        quiet = flying || (overlay && overlay->IsFxRunning("")) ? 0 : quiet + 1;
        Passes(1);
    }
}

TArgbImage ResumedPictures::ScreenFrame(TFrames& taken)
{
    // The stack's front is its top: the boxes come before the screen.
    std::vector<TWindow*> hidden;
    TModalWindow* screen = ScreenModal();
    for (TModalWindow* modal : Manager().GetModalStack()) {
        if (!screen || modal == screen)
            break;
        if (modal->GetFlags() & kWindowVisible)
            hidden.push_back(modal);
    }
    taken.covered = taken.covered || !hidden.empty();
    // A Skip's charge is its own test's (SkipScreensTest).
    if (screen)
        CollectRects(*screen, "Skip", taken.leftOut);
    for (TWindow* window : hidden)
        window->SetFlags(window->GetFlags() & ~kWindowVisible);
    Passes(2);
    TArgbImage frame = Control().Screenshot();
    for (TWindow* window : hidden)
        window->SetFlags(window->GetFlags() | kWindowVisible);
    return frame;
}

std::set<int32_t> ResumedPictures::PuzzleScreens()
{
    std::set<int32_t> screens;
    for (const TScreenRow& row : ScreenRows())
        if (row.kind == TScreenKind::Puzzle || row.kind == TScreenKind::MiniGame)
            screens.insert(row.id);
    for (const TScreenClass& screen : ScreenClasses()) {
        const std::unique_ptr<TWindow> window(screen.creator());
        if (window->IsKindOf(CPuzzleSceneWindow::ClassId()))
            screens.insert(ScreenId(screen.screen));
    }
    return screens;
}
