#pragma once

#include <cstdint>
#include <list>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/runtime/PlatformEvent.h"
#include "core/windows/ClassId.h"
#include "core/windows/WindowFlags.h"

class TMessage;
class TModalWindow;
class TWindow;
class TWindowAnim;
class TWindowSpider;
class TWindowStyle;

// Makes a new window of one class; its address is the class identity of the
// classes that scripts create by name.
using TWindowCreator = TWindow* (*)();

// The base of every window: a node of the one window tree with a parent, the
// children it owns (the front of the list is the topmost: hit first, drawn
// last), a rectangle in its parent's coordinates, a name, a flag word, a
// unique number and an optional timer.
//
// A window is deleted by whoever removed it from its parent; windows that
// may still be running (during an event) go through the window manager's
// DestroyWindow, which deletes them when it is between events. Every
// operation taking a point takes it in the window's own coordinates; the
// input operations return true when they handled the event.
class TWindow {
public:
    static constexpr uint32_t kUnlimitedDepth = 0xFFFFFFFF;

    TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // The creator of the window type "Window".
    static TWindow* Create();
    static TClassId ClassId();
    // The window the creator makes; null for a null creator.
    static TWindow* CallCreator(TWindowCreator creator);

    virtual const char* GetClassName() const { return "TWindow"; }
    // True for the class's identity and those of its bases.
    virtual bool IsKindOf(TClassId id) const { return id == ClassId(); }
    virtual ~TWindow();

    // Called when the window becomes the root, is pushed as a modal window
    // or is added with activation; false refuses.
    virtual bool Activate() { return true; }
    // The name and the place from the style.
    virtual void Init(TWindowStyle& style);
    // Once the children exist: fits to them when the style says "fit", then
    // lays out again.
    virtual void PostCreate(TWindowStyle& style);
    virtual void Draw() {}
    // Drawn over the children, inside the same clip.
    virtual void DrawOverlay() {}
    virtual bool AddChild(TWindow* child, bool activate);
    // Returns the child's previous parent.
    virtual TWindow* RemoveChild(TWindow* child);
    // The modal window that holds this one was popped.
    virtual void OnModalPopped() {}
    virtual void SetScrollPosition(float, uint32_t) {}
    virtual bool OnMessage(TMessage*) { return false; }
    // A timer step: true keeps the timer going.
    virtual bool OnTimer() { return false; }
    virtual bool OnMouseDown(const TPoint&) { return false; }
    // Other buttons and the wheel, with the event's button code.
    virtual bool OnMouseButton(const TPoint&, uint32_t) { return false; }
    virtual bool OnMouseUp(const TPoint&) { return false; }
    virtual bool OnMouseMove(const TPoint&) { return false; }
    // The pointer is no longer over the window: a mouse move that reached
    // it is followed by one that does not, the pointer left the game's
    // window, or a modal window came over it. What shows only under the
    // pointer goes.
    virtual void OnMouseLeave() {}
    virtual bool OnCaptureLost() { return false; }
    virtual bool OnChar(char) { return false; }
    // One character as UTF-8 text.
    virtual bool OnCharString(const TString&) { return false; }
    // Modifier bits: TPlatformEvent::EModifier.
    virtual bool OnKeyDown(char, uint32_t) { return false; }
    virtual bool OnKeyUp(char) { return false; }
    // Asks the window manager's hover hook.
    virtual bool OnMouseHover(const TPoint& point);
    virtual void OnSetFocus(TWindow*) {}

    void SetName(const TString& name) { mName = name; }
    TString GetName() const { return mName; }
    uint32_t GetId() const { return mId; }
    // The unique number as "%8x": names the window in messages and commands.
    TString GetIdString() const;
    // Only the link: no child list changes. Returns the previous parent.
    TWindow* SetParent(TWindow* parent);
    TWindow* GetParent() const { return mParent; }
    uint32_t GetFlags() const { return mFlags; }
    // Changes bits 8 to 15 only; bits 16 to 31 end up clear.
    void SetFlags(uint32_t flags);

    const std::list<TWindow*>& GetChildren() const { return mChildren; }
    // This window or the first descendant (depth first, front to back) of
    // that name, searching depth levels down.
    TWindow* FindChild(const TString& name, uint32_t depth = kUnlimitedDepth);
    // The nearest modal ancestor, not the window itself.
    TModalWindow* GetParentModal() const;
    // Each child in turn, newest first (oldest first when backwards), until a
    // visit returns false. A visit may remove or destroy children: a child
    // that left the list is not visited.
    bool VisitChildren(TWindowSpider& spider, bool backwards);
    // Removes every child and hands it to the window manager's deletion.
    void DeleteChildren();
    // True when the window and every ancestor up to and including the
    // nearest modal window are visible; false when one is hidden or there is
    // no modal window.
    static bool ResolveInheritedFlag(const TWindow* window);
    // The window or one of its ancestors up to its modal window is hidden:
    // nothing it shows is drawn, and a change to it needs no frame.
    bool IsHiddenInTree() const;

    const TRect& GetRect() const { return mRect; }
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    // In root coordinates.
    TRect GetScreenRect() const;
    // (0, 0, width, height).
    TRect GetLocalRect() const;
    void ToScreen(TPoint& point) const;
    void ScreenToWindow(TPoint& point) const;
    // A copy of the event with its point, given in root coordinates, in
    // this window's.
    TPlatformEvent ScreenToWindow(const TPlatformEvent& event) const;
    void ToParent(TPoint& point) const;
    void FromParent(TPoint& point) const;
    void MoveTo(int32_t x, int32_t y);
    void SetSize(int32_t width, int32_t height);
    // The frontmost shown child under the point, else this window.
    TWindow* FindChildAt(const TPoint& point);
    // The deepest shown window under the point, searching depth levels.
    TWindow* FindDeepestChildAt(TPoint point, uint32_t depth);

    // Grows the window to hold every child.
    void FitToChildren();
    // Places and sizes the window from the style's "x", "y", "w", "h" and
    // "align"; a position or size the window already has is kept.
    void Layout(TWindowStyle& style);
    // A style position on one axis against the parent's size, for a window
    // of the size: the bands that Layout reads, in 64-bit arithmetic, the
    // result wrapped to 32 bits.
    static int32_t ResolvePosition(int32_t position, int32_t size, int32_t parentSize, bool aligned);

    // One axis of a place: a position and a size in the style's bands.
    struct TAxis {
        int64_t position;
        int64_t size;
    };
    // Resolves the axis against the parent's size on that axis as Layout
    // does: centre and far mean the position names the window's centre or
    // far edge; aligned (the style has "align") keeps a negative position
    // absolute. Without a parent only the alignment applies. False when the
    // axis cannot be placed (a size below -80000).
    static bool ResolveAxis(TAxis& axis, const TWindow* parent, int64_t parentSize, bool centre, bool far,
                            bool aligned);

    // The timer task, made on first use in the task list of the window's
    // modal window (the window itself when it is one) and on its clock; null
    // for a window that lies in no modal window.
    TWindowAnim* GetAnimTask();
    // Delay in milliseconds; repeat; count from now rather than from the
    // last due time; catch up when behind.
    void StartTimer(uint32_t delay, bool repeat, bool fromNow, bool catchUp);
    // The task ends at its next step without calling the window.
    void StopTimer();

    // Draws the window and its subtree (modal children excepted) in pass 0
    // (normal), 1 (off-screen) or 2 (after the off-screen pass); false when
    // the window was not drawn.
    bool DrawTree(uint32_t pass);

    // Hands an event (its point in this window's coordinates) to the
    // window's operation; unhandled, it falls through to the next sibling
    // under the point, then the parent; at a modal window an unhandled
    // mouse-up or key-down becomes a message. focusTaken: the focus was
    // already moved for this event.
    bool HandleEvent(const TPlatformEvent& event, bool focusTaken);
    // Offers the message to this window and up its parent chain; at the
    // modal boundary to the modal window's focus window, then to the window
    // script. Takes ownership.
    void SendMessage(TMessage* message);
    // Set when a key-down fired a hot key: the next character event is
    // dropped.
    static void SetCharacterSwallow(bool swallow);

protected:
    // Bits outside those SetFlags may change, for the constructors of
    // derived classes.
    void AddFlags(uint32_t flags) { mFlags |= flags; }

private:
    friend class TWindowAnim;

    template <typename Visit> bool ForEachChild(bool backwards, Visit visit);
    bool IsChild(const TWindow* window) const;
    // The first shown child under the point (in this window's coordinates)
    // after the given child in the list, or from the front; null for none.
    TWindow* FindShownChildAt(const TPoint& point, const TWindow* after) const;
    bool CallOperation(const TPlatformEvent& event);
    bool FallThrough(const TPlatformEvent& event, bool focusTaken);
    void PostUnhandledInput(const TPlatformEvent& event);
    // Registers the window with its modal window as an opaque child the size
    // of the reference, or unregisters it.
    void UpdateOpaqueChild(const TWindow* reference);

    TWindow* mParent = nullptr;
    std::list<TWindow*> mChildren;
    TRect mRect;
    TString mName;
    uint32_t mFlags = kWindowVisible;
    uint32_t mId;
    TWindowAnim* mAnimTask = nullptr;
};
