// What a scene draws is what its keys hold: each picture that stands for a
// state of the story (the statue case's pane until it is cut out, the
// library's hidden door, the close-up's pane shut or cut, the dark room by
// day, a crystal set in the great door, a temple's skull sunk open) is
// drawn when its key says so and not otherwise, the scene entered with the
// key either way. Every decoration a scene's table shows by a key
// ("shownWhile") is among them.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Rect.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

// A picture of a state: the scene, the key and what it holds when the
// picture shows, other keys the scene is entered with, and where the
// picture lies.
struct TStatePicture {
    const char* name;
    int32_t screen;
    const char* key;
    const char* shownWith;
    std::vector<std::pair<const char*, const char*>> keys;
    TRect where;
};

const TStatePicture kStatePictures[] = {
    // The gallery's case: its pane, with the glints on it.
    {"the statue case's pane", 10004, ProgressKey::FerrandArmGlassOpened, "0", {}, TRect(632, 124, 808, 504)},
    // The close-up of the case: the pane shut, or cut out.
    {"the close-up's pane", 20004, ProgressKey::FerrandArmGlassOpened, "1", {}, TRect(238, 26, 1008, 682)},
    // The library's hidden door, open once the scale is balanced.
    {"the library's hidden door", 10008, ProgressKey::MuseumBibDoorOpened, "1", {}, TRect(550, 40, 710, 560)},
    // The dark room by day, its shutter up.
    {"the dark room's shutter",
     10009,
     ProgressKey::DRShutterOpened,
     "1",
     {{ProgressKey::DRShutterOpenWait, "1"}, {ProgressKey::DROpeningDlg, "1"}, {ProgressKey::DRComeBackDlg, "1"}},
     TRect(442, 120, 610, 318)},
    // The earth crystal in the great door's socket.
    {"the earth crystal set", 10025, ProgressKey::MainTempleDoorFoldInserted, "1", {}, TRect(494, 132, 538, 208)},
    // The earth temple's altar, its skull sunk open (its small altar, the
    // way to the opening, left aside).
    {"the earth altar's skull", 10021, ProgressKey::EarthTempleAnimFinished, "1", {}, TRect(440, 420, 600, 560)},
};

class PicturesOfTheState : public GameScreenFixture {
protected:
    // The scene entered anew with the keys, its boxes closed as a player
    // closes them; two frames a while apart.
    std::pair<TArgbImage, TArgbImage> EnterAndDraw(int32_t screen,
                                                   const std::vector<std::pair<const char*, const char*>>& keys)
    {
        Game().ResetScenarios();
        for (const auto& [key, value] : keys)
            WriteKey(key, std::stoi(value));
        SwitchTo(screen);
        CloseTheBoxes();
        EXPECT_EQ(TopModalName(), "GameScreen");
        MoveMouse(2, 2);
        Tick();
        const TArgbImage first = DrawScreen();
        for (int tick = 0; tick < 20; ++tick)
            Tick();
        return {first, DrawScreen()};
    }

    // Of the pixels in the rectangle that stay still in each state, the
    // share that differs between the states.
    static double Changed(const std::pair<TArgbImage, TArgbImage>& shown,
                          const std::pair<TArgbImage, TArgbImage>& hidden, const TRect& where)
    {
        int still = 0, changed = 0;
        for (int32_t y = where.top; y < where.bottom; ++y)
            for (int32_t x = where.left; x < where.right; ++x) {
                if (shown.first.At(x, y) != shown.second.At(x, y) || hidden.first.At(x, y) != hidden.second.At(x, y))
                    continue;
                ++still;
                changed += shown.first.At(x, y) != hidden.first.At(x, y) ? 1 : 0;
            }
        return still > 0 ? double(changed) / double(still) : 0.0;
    }

    void ExpectDrawnOnlyWith(const char* name, int32_t screen, const char* key, const std::string& shownWith,
                             std::vector<std::pair<const char*, const char*>> keys, const TRect& where)
    {
        SCOPED_TRACE(name);
        keys.emplace_back(key, shownWith.c_str());
        const auto shown = EnterAndDraw(screen, keys);
        keys.back().second = shownWith == "0" ? "1" : "0";
        const auto hidden = EnterAndDraw(screen, keys);
        EXPECT_GT(Changed(shown, hidden, where), 0.05) << key << " " << shownWith;
    }
};

TEST_F(PicturesOfTheState, EachPictureOfAStateIsDrawnOnlyWhenItsKeySaysSo)
{
    Run("ToggleHelp()");
    for (const TStatePicture& picture : kStatePictures)
        ExpectDrawnOnlyWith(picture.name, picture.screen, picture.key, picture.shownWith, picture.keys, picture.where);
}

TEST_F(PicturesOfTheState, EveryDecorationShownByAKeyIsAmongThem)
{
    int decorations = 0;
    for (const TScreenRow& screen : ScreenRows()) {
        if (!screen.script)
            continue;
        Game().ResetScenarios();
        SwitchTo(screen.id);
        const CGameScenario* scene = Game().GetActualScenario();
        if (!scene || scene->mId != screen.id)
            continue;
        for (const CGameScenario::TStateSprite& shown : scene->mStateSprites) {
            ++decorations;
            bool listed = false;
            for (const TStatePicture& picture : kStatePictures)
                listed = listed ||
                         (picture.screen == screen.id && shown.key == picture.key && shown.value == picture.shownWith);
            EXPECT_TRUE(listed) << "screen " << screen.id << ": a decoration shown while " << shown.key.CStr() << " is "
                                << shown.value.CStr();
        }
    }
    EXPECT_GT(decorations, 0);
}

}  // namespace
