#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/anim/AnimatedSprite.h"
#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/graphics/Texture.h"
#include "core/windows/Window.h"

struct TMapPlace;

// The travel map ("MapsWnd"), laid out at the screen's origin inside a
// window named "Mapholder": the places of the current chapter, chosen by
// "ChapterID" each time it is asked.
// - 0 (or unset): the museum's rooms, found by fixed screen areas, with
//   their doors that open under the pointer and the description of the room
//   under the pointer ("MapDescriptionHead", "MapDescription"; empty once
//   the pointer is on no room, and no picture either): done, what is left
//   to find there (or the work left once nothing is), or that the player
//   has not been there.
//   Until Mr Ferrand's statue case is open ("FerrandArmFinished"), the dark
//   room's says where the lamp that searches it lies; while its door is
//   shut it is a room no known door leads to, marked on the plan by the
//   window "DarkRoomUnknown", and once it is open by "DarkRoomNamed". The
//   back hall and the reception, on the way in, show their pictures and
//   cards too, and are entered from the plan while they hold work: the
//   reception once the player has been through the back hall's door; the
//   back hall's card, its door open, says it was passed through. The rooms lie beyond the
//   reception's double door: until the player has gone through it
//   ("MuseumBackFinished") no room's door opens nor does a click enter it,
//   and the room's card says the way lies through the reception.
// - 2: the village, the windows "halasz", "raktar", "kereskedo" and "hotel"
//   (the hotel by a fixed area while its window exists).
// - 3: the temples, the windows "t1" to "t4", "fotemplom" and "camp" (the
//   research area); an element temple's place leads into its hall once its
//   door is open, while the hall holds work.
//   In both, a place done bears its seal (the window named after the
//   place's with "_done" added), and the card tells of the place under the
//   pointer, at first of the one the player came from: that it is done, or
//   what is left there (MapPlaces); off every place, how many are done. The
//   village's picture goes with the card: none off every place. A
//   village place or a temple done is left behind: no ring, and a click
//   stays on the map.
// - any other: the description of the current scene, nothing else.
// "DYNKEP" shows a picture of the place under the pointer (museum and
// village). A click on a place enters its screen; on a place it does not
// enter (left behind, shut, beyond a shut door) it opens the words of the
// place's card in the text popup, which say why.
class CMapsWnd : public TWindow {
public:
    // The museum's rooms, in the order they are tested; the open door
    // number of a room is its position plus one.
    enum ERoom { kIxtlacoya, kStorage, kChamber, kFerrand, kLibrary, kDarkRoom, kRoomCount };

    CMapsWnd();
    ~CMapsWnd() override;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMapsWnd, TWindow)

    void Init(TWindowStyle& style) override;
    void Draw() override;
    // Hides the dark room while the library's door is shut, and shows the
    // picture of the room the player came from at the first tick.
    bool OnTimer() override;
    bool OnMouseUp(const TPoint& point) override;
    // Passes the move on (false).
    bool OnMouseMove(const TPoint& point) override;
    // As a move off every place: no ring, no door open, the card of none;
    // but for the words of a place clicked, opening over the map.
    void OnMouseLeave() override;

    // Fills the two description windows for the place of the screen id: the
    // room's title and that it is done, the items left to find there, or
    // that the room was never entered; both empty for an id of no room. Null
    // windows, or windows that are not texts, are left alone.
    static void ShowLocationDescription(TWindow* head, TWindow* body, int32_t screenId);
    // The label of the title the plan's card gives the room of the screen,
    // beyond the reception or on the way in; null for none.
    static const char* PlanTitleOf(int32_t screenId);

    // The rooms on the way in (the back hall, the reception) that the
    // museum's plan enters now, each with the area a click takes it at.
    static std::vector<std::pair<int32_t, TRect>> WayInAreas();
    // Every room on the way in, each with the area of the plan that shows
    // its card, whether the plan enters it now or not.
    static std::vector<std::pair<int32_t, TRect>> PassageAreas();

    // The room whose door is open: 0 none, else the room's number.
    int32_t GetOpenDoor() const { return mOpenDoor; }
    bool IsDarkRoomHidden() const { return mDarkRoomHidden; }
    const TAnimatedSpritePtr& GetDoorSprite(ERoom room, bool open) const
    {
        return open ? mDoors[room].open : mDoors[room].close;
    }

private:
    struct TDoor {
        TAnimatedSpritePtr open;
        TAnimatedSpritePtr close;
    };

    // The map holder below the top modal window; null without one.
    static TWindow* FindMapHolder();
    // The rooms that take part now: the dark room only while it shows.
    int32_t ActiveRoomCount() const;
    void InitMuseum();
    // Whether the dark room is hidden (while the holder has its place), and
    // the plan's mark on it that says so.
    void ReadDarkRoom(TWindow* holder);
    // The village's or the temples' rings, seals, card and pictures.
    void InitPlaces(TWindow* holder, int32_t layout, int32_t screen);
    // The village's picture of the place the card tells of; none for no
    // place.
    void ShowPlacePicture(TWindow* holder, int32_t layout, const TMapPlace* place) const;
    void MoveOverMuseum(const TPoint& point, TWindow* holder);
    // The open door's close plays, and no door is open.
    void CloseOpenDoor();
    void MoveOverPlaces(const TPoint& point, TWindow* holder, int32_t layout);
    // The words of why a click does not enter the place, over the map; the
    // card stays on the place while they show.
    void SayWhyNotEntered(const char* label);

    std::array<TDoor, kRoomCount> mDoors;
    std::array<TTexturePtr, kRoomCount> mRoomPictures;
    // The rooms on the way in, which the plan shows but does not enter.
    std::vector<TTexturePtr> mPassagePictures;
    TTexturePtr mUnknownRoomPicture;
    // The village's places' pictures, in the order of its places.
    std::vector<TTexturePtr> mVillagePictures;
    int32_t mOpenDoor = 0;
    // The place the card tells of since the pointer last moved, null for
    // none; the card is unchanged until the first move.
    const TMapPlace* mPlaceShown = nullptr;
    bool mCardShown = false;
    // The words of a place clicked are opening or showing over the map.
    bool mCardKeptForWords = false;
    bool mPictureInitialised = false;
    bool mDarkRoomHidden = true;
};
