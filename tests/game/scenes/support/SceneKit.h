#pragma once
// The scene test kit: the game's windows on the soft device and the fake
// clock (GameWindowFixture) with the scenes' window types, a recording sink
// for every text a scene window runs, an optional fake particle overlay
// whose running effects the test sets, scenes opened from scene-table text,
// pictures of a size and an alpha pattern (AddPicture), sounds of a short
// tone, progress keys read and written, clicks at a point, and ticks by
// direct call.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/common/RecordingOverlay.h"
#include "tests/game/dialogs/support/GameWindowFixture.h"
#include "tests/game/scenes/support/RecordingSceneText.h"

// A window under the scene that counts the presses reaching it.
class CSceneWindow;

class TPressCounter : public TWindow {
public:
    bool OnMouseDown(const TPoint&) override { return ++presses, true; }
    int presses = 0;
};

class SceneKit : public GameWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The labels' texts the game starts with: none, unless a test's scene
    // builds words of its own from labels.
    virtual std::vector<std::pair<std::string, std::string>> Labels() const { return {}; }

    // A sound file of a tone, 0.1 s long unless asked otherwise, found by
    // the name ("audio/door.ogg").
    void AddSound(const std::string& name, double seconds = 0.1);
    // A tone for each sound, found as "audio/<sound>.ogg".
    void AddSounds(std::span<const char* const> sounds, double seconds = 0.1);
    // The scene table's list of those sounds, each named by itself:
    // "scenario_BgEffect_List = { 'a', 'audio/a.ogg', ... }".
    static std::string SoundList(std::span<const char* const> sounds);

    // A scene of the window type named "scene", of the size of the game's
    // screen, from the rest of its table (text inside the braces).
    template <class T> T* OpenScene(const std::string& type, const std::string& table)
    {
        Run(type + "{ name = 'scene', x = 0, y = 0, w = 256, h = 192, " + table + " }()");
        return Find<T>("scene");
    }
    // Every window closed and every scenario let go with its saved record,
    // and the skips' charges kept let go too, as between visits of separate
    // games.
    void Leave();
    // A press counter of the screen's size, under the windows opened after.
    TPressCounter* AddPressCounter();
    // The texts run since the last call, each by its dialog's body of one
    // letter; "-" for none.
    std::string TakeBodies();
    // The body a text runs a dialog of ("R" of "...body='R', arg1='x'};"),
    // or the character four from its end for a text of no body.
    static std::string BodyOf(const std::string& text);
    // The fake overlay comes and goes.
    void SetOverlay(bool present);
    TRecordingOverlay* Overlay() { return mOverlay.get(); }
    // An item flies to the inventory, or no longer.
    void SetFlight(bool running);
    // A progress key's text.
    std::string Key(const char* key);
    // The items of the names, separated by blanks, carried.
    void Carry(const std::string& names);
    // The carried item of the name in hand.
    void Hold(const char* name);
    // The carried items' names, separated by blanks.
    std::string Inventory();
    // A scene variable holding the general text box's arguments with the
    // body, as "name, 'str', value" inside "scenario_variables".
    static std::string TextBoxVariable(const std::string& name, const std::string& body);
    // The text a dialog of that body runs.
    static std::string TextBoxDialog(const std::string& body);
    // The text words of that body run as the answer to a click of the
    // player's (closed by a click anywhere).
    static std::string AnswerDialog(const std::string& body);
    // How many lines of the log so far hold the text.
    static size_t LogCount(const std::string& text);

    // A click at the point after the pointer went there.
    void ClickAt(const TPoint& point);
    // The window's timer run that many times.
    static void Ticks(TWindow* window, int count);
    // The names of the scene's sounds that play, in its order; then every
    // sound stopped, so that the next call tells only of new ones.
    static std::string Played(CSceneWindow* window);
    // Whether the window has a child of the name that is shown.
    static bool Visible(TWindow* window, const char* child);
    // Opens a window through open (during a preload when asked; open says
    // whether it made one), closes every window, and says whether the game
    // object let the scenario of the id go. The scenarios go after.
    bool ScenarioGoesWithTheWindow(int32_t id, bool preload, const std::function<bool()>& open);
    // A scene kept until it is finished: its window lets the scenario go
    // only once finish("1") has set the finished key, never when a preload
    // built it, and keeps it after finish("0").
    void ExpectScenarioGoesOnceFinished(int32_t id, const std::function<void(const char* finished)>& finish,
                                        const std::function<bool()>& open);

    TRecordingSceneText texts;

private:
    std::unique_ptr<TRecordingOverlay> mOverlay;
};
