// The options: the current player's settings in the controls, the sliders
// setting the sound groups and storing their levels (dragged or clicked on
// their grooves), levels that survive the window, and the script functions
// of a window that is gone.

#include <string>

#include "core/settings/Prefs.h"
#include "core/sound/SoundManagerInterface.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Slider.h"
#include "game/dialogs/Options.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"

namespace {

// Opens the options window and checks it against two things it shares with the rest of the game:
// the player's stored settings and the volumes of the sound groups. Settings are stored before the
// window is made, because the controls take their state from them at that point. Changes then go
// the other way, from a slider to its sound groups and to a stored level, a whole number from 0 to
// 1000.
class OptionsDialog : public GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        StartGame(320, 240);
        // Makes player 0 the current one. The choice is kept under user -1, apart from the
        // settings that DeleteUser(0) clears.
        Prefs().SetUserInt("curuser", 0, -1, true);
        Sounds().SetVolume(1.0f);
    }

    TPrefs& Prefs() { return CProfileManager::GetInstance()->GetPrefs(); }
    ISoundManager& Sounds() { return *ISoundManager::GetInstance(); }
    // Reads player 0's value. The result is -1 when nothing is stored, which cannot be mistaken
    // for a level.
    int Stored(const char* key) { return Prefs().GetUserInt(key, -1, 0); }

    COptions* MakeOptions()
    {
        Run("OptionsWindow{ name = 'options', x = 0, y = 0, w = 320, h = 240,"
            "  Button{ name = 'mutebox', type = 1, x = 10, y = 10, w = 30, h = 30 },"
            "  Button{ name = 'cursorbox', type = 1, x = 10, y = 50, w = 30, h = 30 },"
            "  Button{ name = 'helpbox', type = 1, x = 10, y = 90, w = 30, h = 30 },"
            "  Slider{ name = 'sfxlevelslider', x = 60, y = 140, w = 200, h = 20 },"
            "  Slider{ name = 'musiclevelslider', x = 60, y = 180, w = 200, h = 20 } }()");
        return Find<COptions>("options");
    }

    bool Pressed(const char* name)
    {
        bool on = false;
        Find<TButton>(name)->GetToggleState(on);
        return on;
    }
};

TEST_F(OptionsDialog, StoredSettingsShowInTheControls)
{
    struct TCase {
        int soundLevel;  // -1: none stored
        int helpOff;
        float slider;
        bool helpPressed;
    };
    // A stored 290 shows as 0.29, and with no level stored the slider stands at 0.75. The help
    // button is the reverse of "helpoff": 1 releases it, while 0 or no value leaves it pressed.
    const TCase cases[] = {{750, 1, 0.75f, false}, {-1, 0, 0.75f, true}, {290, -1, 0.29f, true}};
    for (const TCase& test : cases) {
        // Clears what the case before stored, so that a -1 below really means an absent key.
        Prefs().DeleteUser(0);
        if (test.soundLevel >= 0)
            Prefs().SetUserInt("soundlevel", test.soundLevel, 0, true);
        if (test.helpOff >= 0)
            Prefs().SetUserInt("helpoff", test.helpOff, 0, true);
        Prefs().SetUserInt("soundoff", 1, 0, true);
        ASSERT_NE(MakeOptions(), nullptr);
        EXPECT_FLOAT_EQ(Find<TSlider>("sfxlevelslider")->GetValue(), test.slider) << test.soundLevel;
        EXPECT_EQ(Pressed("helpbox"), test.helpPressed) << test.helpOff;
        EXPECT_TRUE(Pressed("mutebox"));
        EXPECT_FALSE(Pressed("cursorbox"));
        CloseAll();
    }
}

TEST_F(OptionsDialog, TheEffectsSliderSetsItsThreeGroupsAndStoresTheLevel)
{
    MakeOptions();
    Find<TSlider>("sfxlevelslider")->SetValue(0.5f, false);
    // Groups 1000, 1100 and 0 follow the effects slider; group 1001 belongs to the music slider
    // and keeps its 0.75.
    for (int group : {1000, 1100, 0})
        EXPECT_FLOAT_EQ(Sounds().GetGroupVolume(group), 0.5f) << group;
    EXPECT_FLOAT_EQ(Sounds().GetGroupVolume(1001), 0.75f);
    EXPECT_EQ(Stored("soundlevel"), 500);
    Find<TSlider>("musiclevelslider")->SetValue(0.25f, false);
    EXPECT_FLOAT_EQ(Sounds().GetGroupVolume(1001), 0.25f);
    EXPECT_EQ(Stored("musiclevel"), 250);
}

TEST_F(OptionsDialog, AClickOnAGrooveMovesItsKnobAStepTowardsTheClickAndStoresTheLevel)
{
    MakeOptions();
    // A click moves the knob by 0.1, not to the pointer. From 0.75, two clicks near the left end
    // give 0.65 and 0.55, and one near the right end goes back to 0.65.
    const struct {
        int32_t x;
        float value;
    } clicks[] = {{70, 0.65f}, {70, 0.55f}, {250, 0.65f}};
    for (const auto& click : clicks) {
        Click(click.x, 190);
        EXPECT_NEAR(Find<TSlider>("musiclevelslider")->GetValue(), click.value, 1e-5) << click.x;
        EXPECT_NEAR(Sounds().GetGroupVolume(1001), click.value, 1e-5);
        EXPECT_EQ(Stored("musiclevel"), COptions::LevelOf(click.value));
    }
    EXPECT_FLOAT_EQ(Find<TSlider>("sfxlevelslider")->GetValue(), 0.75f);
}

TEST_F(OptionsDialog, LevelsSurviveOpeningAndClosingTheOptions)
{
    // A level is cut, not rounded: 333.7 gives 333. Yet each whole level must come back unchanged.
    // The float 0.29 is slightly below 0.29, so cutting its product with 1000 in double precision
    // would give 289.
    EXPECT_EQ(COptions::LevelOf(0.3337f), 333);
    for (int level = 0; level <= 1000; ++level)
        ASSERT_EQ(COptions::LevelOf(float(level / 1000.0)), level);
    Prefs().SetUserInt("soundlevel", 290, 0, true);
    Prefs().SetUserInt("musiclevel", 290, 0, true);
    // A level that lost one at each opening would be down to 287 after three rounds.
    for (int i = 0; i < 3; ++i) {
        MakeOptions();
        Run("SaveVolumes()");
        CloseAll();
    }
    EXPECT_EQ(Stored("soundlevel"), 290);
    EXPECT_EQ(Stored("musiclevel"), 290);
    // Once the window is gone its functions do nothing.
    Prefs().SetUserInt("soundlevel", 100, 0, true);
    // The closed window last held 290, so a late save would overwrite the 100.
    Run("UpdateSettings(); SaveVolumes()");
    EXPECT_EQ(Stored("soundlevel"), 100);
}

}  // namespace
