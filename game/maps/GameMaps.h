#pragma once

#include <memory>
#include <vector>

#include "core/base/String.h"
#include "core/graphics/Texture.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"
#include "game/maps/ChapterPlaces.h"

class TFlashHost;

// The map of the first chapter ("MapsWindow"), laid out at the screen's
// origin: its places are the rows of ChapterPlaces, each a window of the
// map's script, opened and marked done by progress keys read as the map is
// made. Only an open place rings, while the pointer is on it; a place done
// shows its mark; "DYNKEP" shows the picture of the place under the
// pointer. A click on an open place enters the screen the screen table
// puts there (after the place's movie, if it has one); a click on another
// says that it is done, or why it is shut.
//
// The global script function "StartFlash"(name) plays a movie in this map,
// the one made last; it does nothing once that map is gone.
class CGameMaps : public TWindow {
public:
    CGameMaps();
    ~CGameMaps() override;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CGameMaps, TWindow)

    // Arms the 300 ms timer, loads the place pictures and clears the game
    // object's map-available flag.
    void Init(TWindowStyle& style) override;
    // Reads the progress once and sets the places and marks by it.
    void PostCreate(TWindowStyle& style) override;
    void Draw() override;
    // Shows the opening letter's closing text once, and lets go of a movie
    // that stopped playing.
    bool OnTimer() override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // As a move off every place: no ring, no picture.
    void OnMouseLeave() override;

    // Replaces the running movie, if any, by the movie of the name (which
    // leads nowhere when it stops).
    void StartFlash(const TString& movieName);
    bool HasMovie() const { return mMovie != nullptr; }

private:
    struct TPlaceShown {
        TChapterPlaceState state;
        TTexturePtr picture;
    };

    // The script functions, bound to this window (the glue file of the folder).
    void BindScriptFunctions();
    // One for each of ChapterPlaces, in its order.
    std::vector<TPlaceShown> mPlaces;
    // The place whose screen is entered once its movie stops.
    const TChapterPlace* mEnteredAfterMovie = nullptr;
    std::unique_ptr<TFlashHost> mMovie;
    TOwnedScriptFunctions mScriptFunctions;
};
