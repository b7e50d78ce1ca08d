#pragma once
// The game draws its own mouse pointer from a texture. So that it moves
// smoothly while a frame takes long, the cursor thread draws it straight into
// the visible front buffer as an overlay, saving the background under it and
// putting it back when it moves; each presented frame gets it drawn into its
// back buffer first. Two cursor slots: 0 an image keyed on magenta, 1 an
// image with alpha that wins while it is set. Inside a hosting portal the
// second slot becomes a real cursor instead. Everything here is shared
// between the two threads under the context's mouse mutex.

#include "core/base/Rect.h"
#include "core/graphics/Texture.h"
#include "host/window/WindowSystem.h"
#include "win32/display/MouseRuns.h"
#include "win32/display/Surface.h"

#include <atomic>
#include <memory>

class TDXContext;
class TMouseTextureListener;

class TMouseOverlay {
public:
    explicit TMouseOverlay(TDXContext& context) : mContext(context) {}
    ~TMouseOverlay();
    TMouseOverlay(const TMouseOverlay&) = delete;
    TMouseOverlay& operator=(const TMouseOverlay&) = delete;

    // Draws the overlay at the mouse position (game coordinates; x -1 reads
    // the pointer now). presenting: into the back buffer of the frame being
    // presented; else into the front buffer, as the cursor thread (every
    // 16 ms, with -1) and the window's mouse moves ask. The overlay's
    // rectangle on screen afterwards, left -1 when none is drawn. The cursor
    // thread waits at most 5 ms for the mutex; then nothing is drawn and the
    // answer only tells whether an overlay is on screen (an empty rectangle).
    RECT UpdateMouse(int x, int y, bool presenting);
    // Presents one frame with the overlay; 0 without presenting when the
    // overlay's surfaces cannot be had back.
    HRESULT Present();
    // Full screen: the back buffer becomes a copy of what is shown.
    bool CopyFrontToBack();
    // Sets cursor slot 0 or 1; false without a device or when the overlay's
    // surfaces cannot be made.
    bool SetMouseImage(TTexturePtr texture, int hotX, int hotY, int slot);
    // Sets both slots again from their textures (after a display loss).
    void RestoreMouseImage();
    void ShowMouse(bool show);
    void ApplyHardwareCursor(bool show);
    void EraseMouseImage();
    TPoint GetMousePosition();
    void OnWindowMoved();
    void ResetMouseState();
    // The last flip is done (windowed: always).
    bool IsPresentDone();
    RECT GetMouseImageRect();
    // Forgets that the overlay is on screen (the pointer left the window).
    void InvalidateMouseImage();
    // The surfaces came back holding leftovers: the overlay is forgotten, and
    // drawn on screen again only once a whole frame has been presented, so
    // that what it saves under itself is the game's picture.
    void AwaitWholeFrame();
    // An image of at least 1 x 1 pixels is in use.
    bool HasImage();
    void SetVSync(bool on);
    // The device was released: the pointer's position counts as unknown.
    void ForgetPosition();
    // The listener is going.
    void DetachListener() { mListener = nullptr; }

private:
    struct TSlot {
        TTexturePtr texture;
        int hotX = 0, hotY = 0;
    };

    bool MayDraw(bool given, TPoint at);
    bool Windowed();
    bool IconInWindow();
    TPoint ReadPosition();
    int ToScreen(int v);
    RECT Bounds(bool backBuffer);
    bool OverlayRects(TPoint at, bool backBuffer, RECT& dest, RECT& source);
    IDirectDrawSurface7* Target(bool backBuffer);
    RECT ShownRect();
    bool RestoreBackground();
    void EraseFromBackBuffer();
    void SaveUnderAndCompose(IDirectDrawSurface7* target, const RECT& dest, const RECT& source, int fresh, bool& lost);
    bool CreateSurfaces();
    void ReleaseSurfaces();
    void BuildRuns(int slot);
    bool SetHardwareCursorImage(TTexturePtr texture, int hotX, int hotY);
    IWindowSystem& Windows();

    TDXContext& mContext;
    TMouseTextureListener* mListener = nullptr;
    int mSaveIndex = 0;
    uint32_t mLastDrawTime = 0;
    bool mTargetIsBack = false;
    std::unique_ptr<CSurface> mSave[2];
    std::unique_ptr<CSurface> mComposition;
    // Written under the mutex; read without it when the cursor thread's
    // short wait timed out.
    std::atomic<bool> mDrawn{false};
    bool mUnavailable = false;  // no video memory for the surfaces: never drawn
    bool mLost = false;
    bool mAwaitingFrame = false;
    bool mToRecreate = false;
    bool mVSync = false;
    TPoint mPosition{-1, -1};
    TPoint mLastDrawn{-1, -1};
    int mHotX = 0, mHotY = 0;
    int mWidth = 0, mHeight = 0;
    bool mPositionKnown = false;
    TSlot mSlots[2];
    TMouseRuns mKeyedRuns, mAlphaRuns;
    bool mAlphaInUse = false;
    bool mShown = true;
    HCURSOR mCursorIcon = 0;
    bool mRestoring = false;
};
