/*
 * Ties the dialog's sliders and toggles to the stored settings of the current player. PostCreate
 * and UpdateSettings carry the settings into the controls, while OnMessage carries slider moves
 * out to the sound groups and the preferences. Setting a slider from storage also sends a change
 * message, so a loaded level is stored again straight away, and LevelOf must give back exactly the
 * number that was read. Levels are whole thousandths in storage and fractions on the sliders, so
 * 750 is 0.75.
 */
#include "game/dialogs/Options.h"

#include <cmath>

#include "core/settings/Prefs.h"
#include "core/sound/SoundManagerInterface.h"
#include "core/windows/Message.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Slider.h"
#include "game/dialogs/ChildWindows.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/ProfileManager.h"

namespace {

constexpr int32_t kDefaultLevel = 750;
const char* const kEffectsSlider = "sfxlevelslider";
const char* const kMusicSlider = "musiclevelslider";
const char* const kEffectsLevel = "soundlevel";
const char* const kMusicLevel = "musiclevel";
// The sound groups each slider sets: effects, scene sounds and the rest;
// music.
const int kEffectsGroups[] = {1000, 1100, 0};
constexpr int kMusicGroup = 1001;
// How far a click on a slider's groove moves its knob.
constexpr float kGrooveStep = 0.1f;

// Null when there is no profile manager; callers then leave the settings and controls alone.
TPrefs* Prefs()
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    return profiles ? &profiles->GetPrefs() : nullptr;
}

// The current player's number is itself read under user -1, not under a player. If none is stored,
// the result is -1, and the settings are then read and written under that number.
int32_t CurrentUser(TPrefs& prefs) { return prefs.GetUserInt("curuser", -1, -1); }

void SetGroupVolume(int group, float volume)
{
    if (ISoundManager* sounds = ISoundManager::GetInstance())
        sounds->SetGroupVolume(group, volume);
}

void StoreLevel(const char* key, float value)
{
    if (TPrefs* prefs = Prefs())
        prefs->SetUserInt(key, COptions::LevelOf(value), CurrentUser(*prefs), true);
}

}  // namespace

COptions::COptions() { BindScriptFunctions(); }

COptions::~COptions() = default;

TWindow* COptions::Create() { return new COptions; }

TClassId COptions::ClassId() { return ClassIdOf(&COptions::Create); }

// For 290 the float is about 0.28999999, which gives 289.99999; adding 0.0001 makes it 290.00009,
// and cutting the fraction leaves 290. Between 0 and 1 a float's rounding error times 1000 stays
// near 0.00003, so the nudge covers it.
int32_t COptions::LevelOf(float value)
{
    // A level of 290 shows as 0.29f, a hair below 0.29: without the nudge
    // every opening of the options would lower it by one. The nudge lies
    // below the thousandth that separates two levels.
    return int32_t(std::trunc(double(value) * 1000.0 + 1e-4));
}

TSlider* COptions::FindSlider(const char* name) { return FindChildOf<TSlider>(this, name); }

void COptions::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    const TString background = style.GetString("bgimage", "");
    mBackground = TSprite::Create(0);
    // The root sprite exists even without a picture, so Draw then has an empty root to draw.
    if (background.Length() == 0)
        return;
    const int32_t width = style.GetInt("BGw", 0);
    const int32_t height = style.GetInt("BGh", 0);
    TSpritePtr picture = TSprite::Create(0, TTexture::Get(background, 0));
    picture->spec = TDrawSpec(TVec2(width * 0.5f, height * 0.5f), 1.0f, 1.0f, 0);
    // Draw calls just the root, so the picture has to hang under it to be shown.
    mBackground->AddChild(picture);
}

void COptions::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    UpdateSettings();
}

void COptions::Draw()
{
    if (!mBackground)
        return;
    TBegin2dGuard guard;
    mBackground->Draw(IdentitySpec(), -1);
}

void COptions::UpdateSettings()
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    // Full screen comes from the profile manager rather than a player's preferences, so this
    // toggle is set before the check that may return early.
    if (TButton* fullScreen = FindChildOf<TButton>(this, "FullScreenText"))
        fullScreen->SetToggleState(profiles && profiles->IsFullScreen());
    TPrefs* prefs = Prefs();
    if (!prefs)
        return;
    const int32_t user = CurrentUser(*prefs);
    if (TButton* mute = FindChildOf<TButton>(this, "mutebox"))
        mute->SetToggleState(prefs->GetUserInt("soundoff", 0, user) == 1);
    if (TButton* cursor = FindChildOf<TButton>(this, "cursorbox"))
        cursor->SetToggleState(prefs->GetUserInt("customcursor", 0, user) == 1);
    // The stored value says that help is off while the box says that it is on, hence the reversed
    // test. With nothing stored the default 0 leaves the box on.
    if (TButton* help = FindChildOf<TButton>(this, "helpbox"))
        help->SetToggleState(prefs->GetUserInt("helpoff", 0, user) != 1);
    // Not silent: the sliders' messages apply the volumes again.
    if (TSlider* effects = FindSlider(kEffectsSlider))
        effects->SetValue(float(prefs->GetUserInt(kEffectsLevel, kDefaultLevel, user) / 1000.0), false);
    if (TSlider* music = FindSlider(kMusicSlider))
        music->SetValue(float(prefs->GetUserInt(kMusicLevel, kDefaultLevel, user) / 1000.0), false);
}

bool COptions::OnMessage(TMessage* message)
{
    if (!message)
        return false;
    const TString& name = message->GetName();
    // A click on a slider's groove moves its knob a step towards the click;
    // the value's change then sets the volumes as a drag does.
    if (message->GetType() == kSliderPageUp || message->GetType() == kSliderPageDown) {
        // The message carries the name of the slider it came from, so one branch serves both
        // sliders.
        TSlider* slider = FindSlider(name.CStr());
        if (!slider)
            return false;
        // Page up lowers the value and page down raises it: from 0.75, page up gives 0.65. Passing
        // false lets the change message follow, which sets the volume and stores the level below.
        const float step = message->GetType() == kSliderPageUp ? -kGrooveStep : kGrooveStep;
        slider->SetValue(slider->GetValue() + step, false);
        return true;
    }
    if (message->GetType() != kSliderValChanged)
        return false;
    // The value is read from the slider, not from the message. A change from another slider, or
    // from one that can't be found, falls through to false as not handled.
    if (name == kEffectsSlider) {
        if (TSlider* effects = FindSlider(kEffectsSlider)) {
            for (int group : kEffectsGroups)
                SetGroupVolume(group, effects->GetValue());
            StoreLevel(kEffectsLevel, effects->GetValue());
            return true;
        }
    } else if (name == kMusicSlider) {
        if (TSlider* music = FindSlider(kMusicSlider)) {
            SetGroupVolume(kMusicGroup, music->GetValue());
            StoreLevel(kMusicLevel, music->GetValue());
            return true;
        }
    }
    return false;
}

// Writes the sliders' present values under the current player. A slider that isn't found leaves
// its stored level as it was.
void COptions::SaveVolumes()
{
    if (TSlider* effects = FindSlider(kEffectsSlider))
        StoreLevel(kEffectsLevel, effects->GetValue());
    if (TSlider* music = FindSlider(kMusicSlider))
        StoreLevel(kMusicLevel, music->GetValue());
}
