#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/graphics/Sprite.h"
#include "core/windows/Window.h"
#include "game/scenes/SceneMusic.h"
#include "game/shell/ProgressKeys.h"

class CGameItem;
class CGameScenario;
struct CScenarioLabel;
class TMessage;

// What every scene and puzzle window shares: an empty root sprite, the
// scenario of its scene table (the game object owns it), its step every
// 16 ms, dialogs from scenario labels, the drawing frame that asks for the
// next frame at once, and the hidden-object click.
class CSceneWindow : public TWindow {
public:
    static TClassId ClassId();
    TW_WINDOW_CLASS(CSceneWindow, TWindow)

    // A scene's step, unless it asks for another.
    static constexpr uint32_t kTickPeriodMs = 16;

    ~CSceneWindow() override;

    // In 2D: the window's content, then a request for the next frame.
    void Draw() override;
    // With a scenario, the topmost item under the point is picked and the
    // item list rebuilt; the click is always handled.
    bool OnMouseUp(const TPoint& point) override;
    // A scene takes no message handed to it this way: always false.
    virtual bool OnSceneMessage(const TMessage& message);

    // Null until Init, and without a scene table.
    CGameScenario* GetScenario() const { return mScenario; }

    // Nothing without a scenario, or for a label that is missing or empty;
    // else the system cursor shows and "DisplayDialog{" + the label's text +
    // "};" runs. The arguments given are handed to the words as their "arg1"
    // and "arg2". The words open by themselves (on arrival, at a find, at the
    // end of a hunt or a puzzle): only their button or keys close them, never
    // a click the player meant for the scene.
    void ShowLabelDialog(const TString& name, const TString& arg1 = TString(), const TString& arg2 = TString());
    // Words that answer the player's own click on a thing (why it will not
    // open, what it waits for, a tool that does not fit), shown as
    // ShowLabelDialog shows words: a click anywhere closes them, as players
    // expect of an answer.
    void AnswerWithWords(const TString& name, const TString& arg1 = TString());
    // Words that open by themselves on the screen: shown while the key is
    // not set, and the key set as the player closes them, not as they open,
    // so that a game closed over them shows them again (the scene does not
    // step while they cover it). Words that cannot show (a label missing or
    // empty) are never read: their key stays as it was. The system cursor
    // shows with them unless told to stay as it is. Whether they were shown
    // now. The argument given is handed to the words as their "arg1".
    bool ShowWordsUntilRead(const char* key, const TString& name, bool showCursor = true,
                            const TString& arg1 = TString());
    // Words that an event elsewhere left due under their key ("1"): shown
    // while it holds "1", and the key written "0" as the player closes them,
    // as above.
    bool ShowWordsWhileDue(const char* key, const TString& name, bool showCursor = true);
    // Words that open by themselves after an event whose keys are set with
    // it: the saved game keeps them unread (the scenario's id and the label)
    // until the player closes them, and the screen says them again when it
    // is entered with them unread. Whether they showed (a label missing or
    // empty shows nothing).
    bool ShowWordsKeptUntilRead(const TString& name);

protected:
    // How a step of a scene's own work ended: a text that left the screen
    // ends the step at once, touching nothing of the window; a scene held
    // still (while something over it is read) skips its own step; a step
    // that ended the tick leaves the rest of it undone.
    enum class EStep { kStay, kLeft, kHeld, kEnded };
    // Runs the text that leaves the screen; the caller returns at once.
    static EStep LeaveScreen(const TString& text);
    // On the first tick with a scenario: the words kept unread for it, said
    // again; whether they were (the tick then ends there).
    bool SaysWordsLeftUnread();

    // A window that a preload builds never becomes a screen: it must not
    // step a scene that another screen shows, so it gets no timer.
    void StartSceneTimer(uint32_t periodMs = kTickPeriodMs);
    // The game object's scenario of the table's "scenarioID" (loaded and
    // handed to it when missing), then its music by the rule; a window that
    // is the actual screen makes its scene the one a saved game resumes at.
    // False without one.
    bool LoadScenario(const TWindowStyle& style, ESceneMusic music = ESceneMusic::kSwitch);
    // Runs when the scenario is about to be loaded anew rather than taken
    // from the game object: the load saves the game, so keys reset here
    // reach the save.
    virtual void BeforeFreshLoad() {}
    // The root sprite, then the scenario's sprite root and each background
    // layer's picture with its items and animations (layer 0 alone without
    // layers), in the order mLayerOrder gives.
    virtual void DrawContent();
    // Each decoration shown by its state ("shownWhile") shown or hidden as
    // its key now holds; nothing without a game state.
    void ShowDecorationsByState();
    // What a scene draws over a layer's picture, under its items.
    virtual void DrawUnderItems(int32_t /*layer*/) {}
    // What a scene draws over a layer's items and animations, under the
    // next layer's picture.
    virtual void DrawOverItems(int32_t /*layer*/) {}
    // Listed items not yet found (an item counts once its flight has ended).
    int32_t RemainingItems() const;
    // Listed items not yet picked: one in flight counts as found already, as
    // a saved game keeps it (a resumed flight lands).
    int32_t UnpickedItems() const;
    static bool HasOverlay();
    // The overlay's effect of the name, started at the point; false, with
    // nothing started, while there is no overlay.
    static bool StartEffect(const char* name, const TPoint& point);
    static bool HasGameState();
    // A progress key and the number a spend writes to it.
    struct TKept {
        const char* key;
        int32_t value;
    };
    // A carried thing used up: the keys that keep what it did are written,
    // then it leaves the inventory (the mini-game bar, for SpendMiniItem),
    // in one step, before any frame of its effect is drawn. Whenever the
    // game is saved or its screen left after that (a close, the Menu, the
    // map), the thing's going and its effect are kept together: an effect
    // that plays on over frames is only a picture of what is kept, which the
    // screen shows ended, or plays again, when it is entered anew.
    static void SpendItem(CGameItem& item, std::initializer_list<TKept> kept = {});
    // The first carried item of the name, if any; the keys are written
    // either way.
    static void SpendItem(const char* name, std::initializer_list<TKept> kept = {});
    static void SpendMiniItem(CGameItem& item, std::initializer_list<TKept> kept = {});
    // Words that an event says once its effect has played, kept unread with
    // the event's keys: a game closed or left before they show says them on
    // the screen's next first tick (see ShowWordsKeptUntilRead); this window
    // says them itself once the effect is over.
    void KeepWordsForLater(const TString& name);
    // The item in hand shows as the scene's box item of its name, where
    // there is one with a picture: the player sees how it will look there.
    void LendBoxPictureToHeldItem() const;
    // The system's pointer shows, as before a text or a way to another
    // screen; nothing without the platform.
    static void ShowSystemCursor();
    // Whether an item flies to the inventory; false without the overlay.
    static bool IsFlightRunning();
    // Whether a thing of the name is on the inventory bar; false without
    // the game object.
    static bool IsCarried(const TString& name);
    // Whether a window (words, a help box, a plan) lies over the scene: words
    // opened now would stack on it, and the player would read them first.
    bool IsCovered() const;
    // The window's scenario while the game object still holds it, else
    // null: a destructor can run after the game object let it go, or after
    // the game object itself is gone (a window manager torn down last).
    CGameScenario* LiveScenario() const;
    // What a scene that falls silent as it goes does first in its
    // destructor: no tick more, and its scenario's sounds stopped while the
    // game object still holds it. That scenario, or null.
    CGameScenario* StopScene();
    // The game object lets the scenario of the id go, unless a scene window
    // other than this one shows it: a screen entered again builds its new
    // window, on the same scenario, before the old one goes.
    void DeleteScenario(int32_t id) const;
    // The window shows its scenario no more; the game object keeps it.
    void DropScenario();

    // How a scene lays its layers: most draw a layer's animations over its
    // items; some lay them under the items, and some lay items and
    // animations on the layer past the last background picture, which then
    // gets a pass of its own.
    struct TLayerOrder {
        bool animationsUnderItems = false;
        bool passPastLastPicture = false;
    };

    TSpritePtr mSpriteRoot;
    CGameScenario* mScenario = nullptr;
    TLayerOrder mLayerOrder;

private:
    // The label's words; null for a label that is missing or empty.
    const CScenarioLabel* WordsOf(const TString& name) const;

    bool mUnreadWordsAsked = false;
    // The words told missing in the log, each once a window.
    std::set<std::string> mWordsMissingLogged;
    // False, showing nothing, for a label that is missing or empty. The
    // fields go into the box's table after the label's own (its read mark,
    // kAskedBoxField).
    bool RunLabelDialog(const TString& name, bool showCursor, const TString& fields, const TString& arg1 = TString(),
                        const TString& arg2 = TString());
    static void WriteKept(std::initializer_list<TKept> kept);
    // Words shown while the key does not hold the value it is written as
    // they are read; left unread when they cannot show.
    bool ShowWordsUntilKeyIs(const char* key, int32_t read, const TString& name, bool showCursor,
                             const TString& arg1 = TString());
};
