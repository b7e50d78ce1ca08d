#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/graphics/Texture.h"
#include "core/windows/LayeredWindow.h"
#include "core/windows/ScriptWidget.h"

class TSound;
class TWindow;

// What a modal window asks of its buttons: the option bits that make one
// its default or cancel button, its command (Enter and Escape) and a press
// (hot keys). The button class implements it beside TWindow.
class IButton {
public:
    // Option bits
    static constexpr uint32_t kDefaultOption = 8;
    static constexpr uint32_t kCancelOption = 16;

    virtual ~IButton() = default;

    virtual uint32_t GetOptions() const = 0;
    // True when the command took the key.
    virtual bool DoCommand() = 0;
    // A click: true when the button stays in its look, false when it was
    // reset.
    virtual bool Press() = 0;

    // Null for a window that is not a button.
    static IButton* FromWindow(TWindow* window);
};

// The push, toggle and radio button. Each look (normal, pressed, rollover;
// for toggle and radio buttons off, on, rollover while off, rollover while
// on) is a layer of child windows, the pictures of its "graphics" list
// first. A click plays its press sound, may close its modal window, runs its
// action, posts a button-pressed message to its parent and flips its on
// state; a mask picture can shape where it takes the mouse. Scripts make it
// as "Button"; its text label is a child window named "label".
class TButton : public TLayeredWindow, public IButton, public IScriptWidget {
public:
    enum EType : int32_t { kPush = 0, kToggle = 1, kRadio = 2 };
    enum EState : int32_t { kNormal = 0, kPressed = 1, kRollover = 2, kClicked = 3 };

    // Option bits beside IButton's
    static constexpr uint32_t kSendToParentOption = 1;
    static constexpr uint32_t kOnOption = 2;
    static constexpr uint32_t kCloseOption = 4;

    // Bits of SetOptions, as the style's booleans set them
    static constexpr uint32_t kBeginGroup = 1;
    static constexpr uint32_t kSendToParent = 2;
    static constexpr uint32_t kClose = 4;
    static constexpr uint32_t kDefault = 8;
    static constexpr uint32_t kCancel = 16;

    // Sounds by the state that plays them
    static constexpr int32_t kPressSound = kPressed;
    static constexpr int32_t kRolloverSound = kRollover;

    // What a click makes the button do besides its message.
    class Action {
    public:
        virtual ~Action() = default;
        virtual void Run(TButton& button) = 0;
    };
    class LuaAction;

    TButton();
    // Lets go of a held press first.
    ~TButton() override;

    // The creator of the window type "Button".
    static TWindow* Create();
    static TClassId ClassId();
    // The window as a button; null for any other window and for null.
    static TButton* CastFromWindow(TWindow* window);
    TW_WINDOW_CLASS(TButton, TLayeredWindow)

    bool Activate() override;
    void Init(TWindowStyle& style) override;
    void PostCreate(TWindowStyle& style) override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnCaptureLost() override;

    uint32_t GetOptions() const override { return mOptions; }
    // Closes the modal window (a "close" button), runs the action and posts
    // the button-pressed message. True when the action took the button out
    // of the window tree.
    bool DoCommand() override;
    bool Press() override;
    // Plays the new state's sound and shows its look; kClicked shows and
    // plays nothing.
    virtual void OnStateChanged(int32_t newState, int32_t oldState);
    virtual void SetState(int32_t state);

    int32_t GetType() const { return mType; }
    // The low four bits, as a signed number.
    void SetType(int32_t type);
    int32_t GetState() const { return mState; }
    // Sets (never clears) the options of the kBeginGroup... bits.
    void SetOptions(uint32_t bits);
    bool IsOn() const { return (mOptions & kOnOption) != 0; }
    void Toggle();
    // Takes the action; the one before is deleted.
    void SetAction(std::unique_ptr<Action> action);
    // The sound of the file for the state (kPressSound, kRolloverSound).
    void SetSound(int32_t state, const TString& fileName);
    // A copy of the picture's pixels; an empty picture or one that cannot
    // be locked leaves the mask as it was.
    void SetMask(const TTexturePtr& texture);
    // True when the point (in the button's coordinates) misses the button or
    // falls through a dark pixel of its mask; the button then lets go.
    bool MissesPoint(const TPoint& point);

    // The script functions' view. A radio button switched on switches off
    // the rest of its group; always true.
    bool SetToggleState(bool on) override;
    bool GetToggleState(bool& on) const override;
    // The text of the "label" window (empty without one); always true.
    bool GetLabel(TString& label) const override;
    bool SetLabel(const TString& label) override;
    bool SetCommand(std::unique_ptr<TLuaFunction>& command) override;

private:
    // The button and its windows up to its modal window are visible.
    bool IsShown() const;
    // The widget named "label" below the button, when it is not a button.
    IScriptWidget* FindLabel() const;
    // Whether the walk up from the parent meets the window manager's root.
    bool IsInWindowTree() const;
    void MakeImages(TWindowStyle& style, float scale);

    int32_t mType = kPush;
    int32_t mState = kNormal;
    uint32_t mOptions = 0;
    std::unique_ptr<Action> mAction;
    std::shared_ptr<TSound> mSounds[3];
    // Rows top to bottom, alpha in the top byte, then red, green, blue.
    std::vector<uint32_t> mMask;
    int32_t mMaskWidth = 0;
    int32_t mMaskHeight = 0;
};
