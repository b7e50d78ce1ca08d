#pragma once

#include <memory>

#include "core/base/String.h"
#include "core/graphics/Texture.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

class TFlashHost;

// The map of the first chapter ("MapsWindow"), laid out at the screen's
// origin: the professor's house, the museum and the airport, opened one
// after the other as "ProfHauseFinished" and "MuseumFinished" say. Its
// script makes the places "Profhause", "Museum" and "Airport" (rings and
// hot areas: only an open place rings, while the pointer is on it), the
// marks "phX" and "MusX" over the finished places and the picture "DYNKEP"
// of the place under the pointer (the study as it was left once the house
// is done). The house stays open until it is done, even past the museum's
// story (the study's own map leads into the museum). Once both are
// finished the airport flies the player abroad: its movie, then the old
// library of the next chapter. The museum's story may end with rooms
// still holding things: until they are done, the museum stays open beside
// the house or the airport, without its mark.
//
// The global script function "StartFlash"(name) plays a movie in this map,
// the one made last; it does nothing once that map is gone.
class CGameMaps : public TWindow {
public:
    static constexpr const char* kEuropeMovie = "splash/move_europe.swf";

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
    // Whether a click on the place enters it (or flies from it). A click on
    // another place says that it is done, or why it is shut.
    bool IsPlaceOpen(const TString& place) const;
    bool IsPlaceDone(const TString& place) const;
    // The script functions, bound to this window (the glue file of the folder).
    void BindScriptFunctions();
    TTexturePtr mProfHousePicture;
    TTexturePtr mMuseumPicture;
    bool mProfHouseFinished = false;
    bool mMuseumFinished = false;
    bool mMuseumRoomsLeft = false;
    // The airport's movie leads on to the library when it stops.
    bool mFlyingAbroad = false;
    std::unique_ptr<TFlashHost> mMovie;
    TOwnedScriptFunctions mScriptFunctions;
};
