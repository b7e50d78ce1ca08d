#pragma once

#include <cstdint>

#include "game/scenes/LocationSceneWindow.h"

// What sets one element temple's altar apart: its screen, its map piece (the
// inventory item of that name, its pictures under "research_areawindow/"),
// its keys and its small altar's screen.
struct TTempleOltarMember {
    int32_t screenId;
    const char* mapPiece;
    // Set as the map piece is taken back.
    const char* finishedKey;
    // Set by the small altar, solved.
    const char* smallAltarFinishedKey;
    // Set once the altar's opening was seen and its words read.
    const char* openedKey;
    int32_t smallAltarScreenId;
};

// An element temple's altar: a hunt in which the pick of the professor's
// diary (an item in state 5 whose action names "'ProfDiary2'") also gives
// the temple's map piece. The hunt done and its last flight landed, the map
// piece shows in the item map, and on the tick after that dialog the piece
// is taken back, the temple counts as finished and the small altar follows.
// Back with the small altar solved, the altar opens ("skull" once, with
// "OpenEff"); at its last frame the comic shows ("comicswindow", or
// "comicswindowLast" when it is the last of the four temples to open), and
// once it is read the opening counts as seen: an altar entered after that
// stands open. Leaving once the opening was seen deletes its scenario;
// before, the items found stay found. A press passes on.
class CTempleOltar : public CLocationSceneWindow {
public:
    static TClassId ClassId();
    TW_WINDOW_CLASS(CTempleOltar, CLocationSceneWindow)

    explicit CTempleOltar(const TTempleOltarMember& member);
    ~CTempleOltar() override;

    bool OnTimer() override;
    bool OnMouseUp(const TPoint& point) override;

protected:
    void RestoreProgress() override;
    EStep StepProgress() override;

private:
    EStep HandOverToTheSmallAltar();
    void Open();
    // Whether every other temple's altar has opened.
    bool OthersOpened() const;

    const TTempleOltarMember mMember;
    bool mEffectsStarted = false;
    bool mMapShown = false;
    bool mOpeningStarted = false;
    bool mOpeningFinished = false;
};

// The four temples' altars.
class CAirTempleOltar : public CTempleOltar {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CAirTempleOltar, CTempleOltar)

    CAirTempleOltar();
};

class CEarthTempleOltar : public CTempleOltar {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CEarthTempleOltar, CTempleOltar)

    CEarthTempleOltar();
};

class CFireTempleOltar : public CTempleOltar {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CFireTempleOltar, CTempleOltar)

    CFireTempleOltar();
};

class CWaterTempleOltar : public CTempleOltar {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CWaterTempleOltar, CTempleOltar)

    CWaterTempleOltar();
};
