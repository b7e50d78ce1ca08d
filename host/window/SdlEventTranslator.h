#pragma once
// Turns SDL events into the window messages the platform expects: activation
// (with the mouse-activation message before the click that brought the window
// to the front), minimise and restore, paint, mouse, wheel, keys as virtual-key
// codes with their key data, and text as UTF-16 units (so a character beyond
// the first plane arrives as a surrogate pair). Pure: SDL need not be running.
//
// Events are translated long after they happened when the game was busy, so
// the modifier keys are taken from the key events themselves, in their order,
// never from SDL's state at the time the queue is read.

#include "host/window/PictureFit.h"
#include "host/window/WindowSystem.h"

#include <SDL.h>

#include <vector>

class TSdlEventTranslator {
public:
    // SDL has no message for the click that activates a window: a button
    // press this soon after the window gained focus is taken for it.
    static constexpr uint32_t kActivatingClickAfterFocusMs = 250;

    // Appends the messages for one event (window handle left 0) and returns
    // how many it appended.
    size_t Translate(const SDL_Event& event, uint32_t now, std::vector<TMsg>& out);

    // Hover: the mouse has stood still for 'hoverMs' since the last move or
    // since tracking was armed at 'armedAt'.
    bool HoverDue(uint32_t now, uint32_t armedAt, uint32_t hoverMs) const;
    // Where the window stands when shown normally (reported on restore).
    void SetNormalPosition(int x, int y, int width, int height);
    // Where the picture shows in the window: mouse points are given in the
    // picture's pixels.
    void SetPictureFit(const TPictureFit& fit) { mFit = fit; }
    const TPictureFit& PictureFit() const { return mFit; }
    int LastMouseX() const { return mMouseX; }
    int LastMouseY() const { return mMouseY; }
    // SDL's modifier state as of the last key event translated.
    uint16_t KeyMods() const { return mKeyMods; }

private:
    WPARAM MouseKeyState() const;
    void AddButton(const SDL_MouseButtonEvent& e, uint32_t now, std::vector<TMsg>& out);
    void AddKey(const SDL_KeyboardEvent& e, std::vector<TMsg>& out);
    void AddText(const char* utf8, std::vector<TMsg>& out);

    // The last mouse point, in the picture's pixels.
    int mMouseX = 0, mMouseY = 0;
    TPictureFit mFit;
    uint32_t mLastMove = 0;
    uint32_t mButtons = 0;  // MK_ flags of the buttons held
    uint16_t mKeyMods = 0;  // SDL's modifier state as of the last key event
    bool mFocusGained = false;
    uint32_t mFocusTime = 0;
    WINDOWPOS mMinimisedPos{0, 0, MINIMIZED_POSITION, MINIMIZED_POSITION, 0, 0, SWP_NOSIZE};
    WINDOWPOS mNormalPos{0, 0, 0, 0, 1, 1, SWP_NOSIZE};
};
