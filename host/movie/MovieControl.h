#pragma once
// The movie control service: what the movie host asks of the hosted movie
// control (the Shockwave Flash control that a hosting library puts into a
// child window of the game's main window), reached by member name. Our own
// definitions; no system header is involved. Backends: TLinuxMovieControls
// (no control can be hosted) and TFakeMovieControls (a scripted movie for
// tests).

#include "host/window/WinConstants.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One hosted control with its window. Every call fails once the control's
// window is gone. Destroying the control releases it and destroys its
// windows.
class IMovieControl {
public:
    virtual ~IMovieControl() = default;

    // Properties: "Movie" (the absolute path of the movie file), "Loop",
    // "Playing".
    virtual bool PutMovie(const std::string& path) = 0;
    virtual bool PutLoop(bool loop) = 0;
    // Empty when the property cannot be read.
    virtual std::optional<bool> GetPlaying() = 0;

    // Methods
    virtual bool Stop() = 0;
    virtual bool Play() = 0;
    // The text the movie answers (UTF-8; "undefined" for a variable it does
    // not know); empty when the call fails or answers no text.
    virtual std::optional<std::string> GetVariable(const std::string& name) = 0;
    virtual bool SetVariable(const std::string& name, const std::string& value) = 0;
    // The installed control's version word (major version in bits 16 to 23);
    // empty when the call fails.
    virtual std::optional<int32_t> FlashVersion() = 0;

    // The control's window then swallows right-button presses and releases,
    // so that the control's context menu never opens.
    virtual void BlockContextMenu() = 0;
};

// Makes controls.
class IMovieControlProvider {
public:
    virtual ~IMovieControlProvider() = default;

    // Loads the hosting library the first time; false when it lacks the
    // entry points that host a control.
    virtual bool LoadHost() = 0;
    // A control in a child window over the parent's client area (width x
    // height at its origin); with blockInput, a plain child window beneath it
    // takes the game's input first. Null (and no window left behind) when a
    // window or the control cannot be made.
    virtual std::unique_ptr<IMovieControl> CreateControl(HWND parent, int width, int height, bool blockInput) = 0;
};
