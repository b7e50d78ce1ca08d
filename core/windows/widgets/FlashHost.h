#pragma once

#include <memory>

#include "core/base/String.h"

class IMovieControl;
class IMovieSite;

// Plays a movie (a ".swf" file under the asset folder) in a control laid
// over the main window, through the platform's movie control service. While
// a movie is up the window manager draws nothing, the display shows its GDI
// surface, and the system cursor is off. Where no control can be hosted (on
// Linux always) Open fails with everything as it was, and callers show
// their still pictures instead.
//
// One host per movie: made, opened once, polled with IsPlaying, fed
// variables, closed and deleted. Main thread only.
class TFlashHost {
public:
    // A movie path must fit the control's path buffer, with its end.
    static constexpr int kMaxPath = 260;

    explicit TFlashHost(const TString& movieName);
    ~TFlashHost();
    TFlashHost(const TFlashHost&) = delete;
    TFlashHost& operator=(const TFlashHost&) = delete;

    // translate: the movie's texts are set from the string table before it
    // plays; allowInput: the movie takes the mouse (else a window beneath it
    // swallows the game's input). False when the display is broken
    // ("dxbroken"), no control can be hosted, the control is older than
    // needed (6 with translate, else 4, or "flashmajorversion" when higher),
    // or the movie file is missing or its path too long.
    bool Open(bool loop, bool translate, bool allowInput);
    bool IsOpen() const { return mControl != nullptr; }
    // False when the control cannot tell. A full-screen main window that
    // became smaller than the movie is brought back to the movie's size.
    bool IsPlaying();
    bool IsReady() const { return true; }
    // False when the control refused it (or no movie is open).
    bool SetVariable(const TString& name, const TString& value);
    // The default when the call fails, gives no text, or the movie does not
    // know the variable ("undefined").
    TString GetVariable(const TString& name, const TString& defaultValue);
    // The control's major version; 0 when it cannot tell.
    int GetFlashVersion();
    // Releases the control and its windows, clears the window manager's
    // movie flags, fills the screen once so that no movie picture stays, and
    // restores the system cursor as it was when the movie opened. Closing a
    // host that is not open does nothing.
    void Close();

private:
    bool LoadMovie(bool loop, bool translate);
    // The movie file's absolute path: under "assets/", else the name as it
    // stands; empty when neither exists or the path is too long.
    TString FindMovieFile() const;
    // The movie's own list of text variables, then the string table's
    // "FLASH_" labels, set from the localised texts.
    void SetTranslatedTexts();
    void FillRootScreen();
    void RestoreSystemCursor();

    TString mMovieName;
    IMovieSite* mSite = nullptr;
    std::unique_ptr<IMovieControl> mControl;
    bool mSavedSystemCursor = true;
    bool mAllowInput = false;
    int mWidth = 0;
    int mHeight = 0;
};
