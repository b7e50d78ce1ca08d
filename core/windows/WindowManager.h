#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/graphics/Texture.h"
#include "core/runtime/PlatformEvent.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/Window.h"
#include "core/windows/WindowManagerHost.h"

class IWindowScriptHost;
class TDialog;
class THoverHook;
class TLuaFunction;
class TMessage;
class TMessageListener;

// The one manager of the window tree. It holds the root window and the
// modal stack, sends input to the top modal window's tree, keeps the mouse
// capture and the keyboard focus, queues messages and delivers them after
// each event, runs the top modal window's tasks, redraws the tree at most
// every 12 ms (every 200 ms in the background; every 40 ms when only what
// moves by itself changed), and deletes the windows destroyed during an
// event once it is between events.
//
// The modal stack does not own its windows: each pushed modal window is a
// child of the one below it, and the root owns them all.
class TWindowManager {
public:
    static constexpr uint32_t kDrawPeriod = 12;
    static constexpr uint32_t kBackgroundDrawPeriod = 200;
    // What moves by itself (an effect's particles, a shimmer, a scene's
    // animations) is drawn at 25 frames a second: the loop's rate would
    // cost a waiting player's machine several times as much for motion
    // that looks the same.
    static constexpr uint32_t kAnimationDrawPeriod = 40;

    // The instance for GetInstance while it exists.
    explicit TWindowManager(std::unique_ptr<IWindowManagerHost> host);
    virtual ~TWindowManager();
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

    // Null while there is none.
    static TWindowManager* GetInstance();

    // The window script. The manager hands it to the platform's per-frame
    // task list, which owns it.
    IWindowScriptHost* GetScript() const { return mScript; }
    // Installs the script (null: none).
    void SetScript(IWindowScriptHost* script);
    // Runs a script file or text for the window (scripts build under it).
    bool RunScript(TWindow* window, const TString& fileName);
    void DoLuaString(TWindow* window, const TString& text);
    // Scripts of the installed window script can then make windows of the
    // type by its name; without a script, nothing.
    void RegisterWindowType(const TString& name, TWindowCreator creator);
    // Returns the previous mode; false without a window script.
    bool SetScriptTextMode(bool on);
    // False without a window script.
    bool GetScriptTextMode() const;
    // The script takes both; without a script they are deleted.
    void SendScriptMessage(TMessage* message, TLuaFunction* command);

    // The bottom of the tree (the screen), pushed and sized to the viewport.
    void SetRootWindow(TModalWindow* window);
    TWindow* GetRootWindow() const { return mRoot; }
    void PushModal(TModalWindow* modal);
    // Pops the top modal window and queues it for deletion.
    void PopModal();
    // Pops every modal window above the one of that name or id text, and
    // that one; nothing when no modal window on the stack has it.
    void DoPopModal(const TString& name);
    TModalWindow* GetTopModal() const;
    // Builds the dialog of the script file with the body and title texts,
    // names it and pushes it; it closes by that name.
    TDialog* DisplayDialog(const TString& scriptFile, const TString& body, const TString& title, const TString& name);
    const std::list<TModalWindow*>& GetModalStack() const { return mModalStack; }

    // Tells the new focus window, with the previous one.
    void SetFocus(TWindow* window);
    TWindow* GetFocus() const { return mFocus; }
    void SetTopModalOnly(bool on) { mTopModalOnly = on; }
    void Invalidate() { mDirty = true; }
    bool IsDirty() const { return mDirty; }
    // Something that moves by itself changed, or will have by the next
    // frame: a frame comes within kAnimationDrawPeriod of the last one.
    void InvalidateAnimation() { mAnimationDue = true; }
    bool IsAnimationDue() const { return mAnimationDue; }
    // How long the platform may wait for input before the manager needs the
    // next idle pass: until the next frame may be drawn, and a whole period
    // while nothing needs drawing, so that timers and tasks keep their pace.
    uint32_t MillisecondsToNextPass();
    // Frames the window last under the mouse in each frame.
    void SetHighlight(bool on) { mHighlight = on; }
    // When set, the windows of the off-screen pass are drawn into the
    // texture first; a display change drops it.
    void SetRenderTarget(const TTexturePtr& texture) { mRenderTarget = texture; }
    const TTexturePtr& GetRenderTarget() const { return mRenderTarget; }

    // The manager owns them from then on.
    void AddListener(TMessageListener* listener);
    void AddOverlayWindow(TWindow* window);
    void SetHoverHook(THoverHook* hook) { mHoverHook = hook; }
    bool OnMouseHover(TWindow* window, const TPoint& point);
    // A mouse move reached the window's own operation. The windows the last
    // move reached are those the pointer is over; each is told when the
    // pointer leaves it (TWindow::OnMouseLeave): a later move that misses
    // it, the pointer out of the game's window, a modal window pushed.
    void NoteMoveReached(TWindow* window);

    void AddCapture(TWindow* window);
    void ReleaseCapture(TWindow* window);
    const std::list<TWindow*>& GetCaptures() const { return mCaptures; }

    // The queue owns the message.
    void PostMessage(TMessage* message);
    void DeliverMessages();
    void DeliverMessage(TMessage* message);

    // Queues the window for deletion (taking it from its parent when the
    // caller has not); messages for it or its windows lose their target.
    void DestroyWindow(TWindow* window);
    // The window destructor's notice: nothing keeps pointing at the window.
    void OnWindowDeleted(TWindow* window);
    // A modal window's destructor: it leaves the modal stack at once.
    void OnModalDeleted(TModalWindow* modal);
    void DeleteDeadWindows();

    void HandleEvent(const TPlatformEvent& event);
    void Draw();
    void DrawModals(uint32_t pass);

    // Set by the movie host: while a movie plays nothing is drawn, and the
    // platform neither refreshes the mouse image nor applies its activation
    // click rule; while input is blocked mouse buttons are dropped. Read by
    // the cursor thread.
    void SetMoviePlaying(bool playing) { mMoviePlaying = playing; }
    bool IsMoviePlaying() const { return mMoviePlaying; }
    void SetInputBlocked(bool blocked) { mInputBlocked = blocked; }
    bool IsInputBlocked() const { return mInputBlocked; }

private:
    void HandleMouse(const TPlatformEvent& event);
    bool OfferToOverlays(const TPlatformEvent& event);
    // The capture walk of a mouse event, or of a capture loss when event is
    // null.
    void WalkCaptures(const TPlatformEvent* event);
    bool IsCapturing(const TWindow* window) const;
    void DrawHighlight();
    // Tells each window of mPointerLeft that the pointer left it.
    void TellPointerLeft();
    // Every 12 ms, every 200 ms in the background.
    uint32_t CurrentDrawPeriod();
    // The least time between the last frame and the next: the period above,
    // and kAnimationDrawPeriod while only animations ask for the frame.
    uint32_t FramePeriod();

    std::unique_ptr<IWindowManagerHost> mHost;
    TTexturePtr mRenderTarget;
    TModalWindow* mRoot = nullptr;
    bool mModalStackChanged = false;
    uint32_t mLastDrawTime = 0;
    std::list<TModalWindow*> mModalStack;
    std::vector<TWindow*> mDeadWindows;
    std::vector<TWindow*> mOverlayWindows;
    std::atomic<bool> mMoviePlaying{false};
    std::atomic<bool> mInputBlocked{false};
    bool mTopModalOnly = false;
    // The cursor thread marks the screen dirty when it erases the mouse image.
    std::atomic<bool> mDirty{true};
    bool mAnimationDue = false;
    bool mHighlight = false;
    TWindow* mUnderMouse = nullptr;
    // The windows the last mouse move reached, and those the pointer left
    // that are still to be told.
    std::vector<TWindow*> mPointerOver;
    std::vector<TWindow*> mPointerLeft;
    std::list<TWindow*> mCaptures;
    TWindow* mFocus = nullptr;
    IWindowScriptHost* mScript = nullptr;
    TOwnedScriptFunctions mScriptFunctions;
    std::list<TMessage*> mMessages;
    std::vector<TMessageListener*> mListeners;
    THoverHook* mHoverHook = nullptr;
    // Nesting of HandleEvent: windows are deleted only by the outermost.
    int mEventDepth = 0;
};
