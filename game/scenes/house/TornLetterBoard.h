#pragma once

#include <array>
#include <cstdint>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"

// The rules of the torn letter: six scraps, each with its spot on the tray and
// its place on the letter. A button release picks a scrap up from the tray,
// where the pointer is, and the next drops it; a drop less than 10 px from the
// scrap's own place centre places it (snapped onto its place), any other drop
// sends it back to the tray. A placed scrap fades in by 0.01 a tick; the
// letter is whole on a tick when every scrap is placed and none faded. A scrap
// never set (its entry missing or its picture not loaded) is absent: it is not
// hit, not placed and not waited for.
class TTornLetterBoard {
public:
    static constexpr int32_t kScraps = 6;

    struct TScrap {
        bool present = false;
        TRect tray;
        TRect place;
        TPoint trayCentre;
        TPoint placeCentre;
        // Where the scrap itself is drawn: its place centre, then where the
        // pointer last moved it while carried, its place centre again once
        // placed.
        TVec2 at;
        bool taken = false;
        bool placed = false;
        float fade = 0.0f;
        bool fadedIn = false;
    };

    enum class ERelease { kNothing, kPicked, kBackToTray, kPlaced };

    struct TTick {
        // Placed scraps that began to fade in this tick.
        int32_t begun = 0;
        bool anyFaded = false;
        bool whole = false;
    };

    // Sets the scrap of the index (0..5; any other is ignored) from its tray
    // spot and its place. A centre is the rectangle's integer middle.
    void SetScrap(int32_t index, const TRect& tray, const TRect& place);

    // The pointer over the board: the tray spot under it becomes hovered,
    // and a carried scrap follows it.
    void Move(const TVec2& point);
    ERelease Release(const TVec2& point);
    TTick Tick();
    // Every scrap placed on its own centre; fades are left as they are.
    void PlaceAll();
    // Whether every present scrap is placed, faded in or still fading: the
    // letter is whole once the fades end.
    bool AllPlaced() const;
    // Every scrap placed on its own centre and faded in: the letter is
    // whole on the next tick.
    void LayWhole();

    // The scraps laid as the saved game keeps them: a board record of each
    // placed scrap's index, in index order ("0;3;"); empty while none is.
    TString KeptText() const;
    // The scraps of the text placed on their centres and faded in, the
    // others on the tray; false, with nothing changed, unless each index
    // names a present scrap once.
    bool RestoreKept(const TString& text);

    const TScrap& Scrap(int32_t index) const { return mScraps[size_t(index)]; }
    // The scrap over whose tray spot the pointer is, or -1.
    int32_t Hovered() const { return mHovered; }
    // The scrap being carried, or -1.
    int32_t Carried() const { return mCarried; }
    bool DroppedOnce() const { return mDroppedOnce; }

private:
    int32_t HitTray(const TVec2& point) const;

    std::array<TScrap, kScraps> mScraps;
    int32_t mHovered = -1;
    int32_t mCarried = -1;
    bool mDroppedOnce = false;
};
