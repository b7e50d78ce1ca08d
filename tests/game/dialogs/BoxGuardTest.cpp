// The guard every box over a screen lays over itself: nothing reaches the
// box in its first half second, however late the button's command runs;
// then Enter and Escape press the box's button and a click on the plate
// goes to the windows there. A click beside the plate is ignored, unless
// the box answers the player's own click and says it takes one.

#include <string>
#include <vector>

#include "game/dialogs/BoxGuard.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

class BoxGuard : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        StartGame(320, 240);
    }

    // A plate (60, 40)-(260, 200) whose button "ok" at (110, 150)-(210, 180)
    // counts its presses in "gPresses", and the guard over the screen, which
    // takes a click beside when told so, and otherwise says nothing of it.
    void MakeBox(bool beside)
    {
        Run("gPresses = 0 gCommandQueue = {}");
        Run("Window{ name = 'plate', x = 60, y = 40, w = 200, h = 160, Button{ name = 'ok', x = 50, y = 110, w = 100, "
            "h = 30, command = function() gPresses = gPresses + 1 end } }()");
        Run(std::string("BoxGuard{ button = 'ok', plate = 'plate', x = 0, y = 0, w = 320, h = 240") +
            (beside ? ", beside = true" : "") + " }()");
    }
};

TEST_F(BoxGuard, NothingReachesTheBoxInItsFirstHalfSecondThenKeysAndClicksBesidePressItsButton)
{
    enum EStep { kPress, kRelease, kClick, kEnter, kEscape };
    struct TStep {
        uint32_t atMs;  // since the box opened
        EStep step;
        TPoint point;
    };
    const TPoint onPlate(80, 60), button(160, 165), beside(20, 20);
    const struct {
        const char* name;
        bool beside;
        std::vector<TStep> steps;
        int presses;
    } cases[] = {
        {"its button clicked at once", true, {{0, kClick, button}}, 0},
        {"its button clicked at 0.4 s", true, {{400, kClick, button}}, 0},
        {"its button clicked at 0.5 s", true, {{500, kClick, button}}, 1},
        {"its button pressed at 0.4 s, let go at 0.6 s", true, {{400, kPress, button}, {600, kRelease, button}}, 0},
        {"beside at 0.4 s", true, {{400, kClick, beside}}, 0},
        {"beside at 0.6 s", true, {{600, kClick, beside}}, 1},
        {"pressed beside at 0.4 s, let go there at 0.6 s", true, {{400, kPress, beside}, {600, kRelease, beside}}, 0},
        {"pressed beside at 0.6 s, let go on the plate", true, {{600, kPress, beside}, {650, kRelease, onPlate}}, 0},
        {"a release beside alone at 0.6 s", true, {{600, kRelease, beside}}, 0},
        {"the plate clicked at 0.6 s", true, {{600, kClick, onPlate}}, 0},
        {"Enter at 0.1 s", true, {{100, kEnter, {}}}, 0},
        {"Escape at 0.4 s", true, {{400, kEscape, {}}}, 0},
        {"Enter at 0.6 s", true, {{600, kEnter, {}}}, 1},
        {"Escape at 0.6 s", true, {{600, kEscape, {}}}, 1},
        {"no click beside taken: beside at 0.4 s, then at 0.6 s",
         false,
         {{400, kClick, beside}, {600, kClick, beside}},
         0},
        {"no click beside taken: the plate clicked at 0.6 s", false, {{600, kClick, onPlate}}, 0},
        {"no click beside taken: its button at 0.6 s", false, {{600, kClick, button}}, 1},
        {"no click beside taken: Enter at 0.6 s", false, {{600, kEnter, {}}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBox(c.beside);
        uint32_t now = 0;
        for (const TStep& step : c.steps) {
            Idle(step.atMs - now);
            now = step.atMs;
            switch (step.step) {
            case kPress:
                Press(step.point.x, step.point.y);
                break;
            case kRelease:
                Release(step.point.x, step.point.y);
                break;
            case kClick:
                Click(step.point.x, step.point.y);
                break;
            case kEnter:
                Key(13);
                break;
            case kEscape:
                Key(27);
                break;
            }
        }
        // The commands wait in the window script's queue, and may run once
        // the half second is over: what they do was judged as they came.
        Idle(CBoxGuard::kSettleMilliseconds);
        Run("while table.getn( gCommandQueue ) > 0 do table.remove( gCommandQueue, 1 )() end");
        EXPECT_EQ(Global("gPresses"), std::to_string(c.presses));
        CloseAll();
    }
}

}  // namespace
