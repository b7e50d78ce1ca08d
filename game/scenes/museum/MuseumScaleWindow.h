#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Vector.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/SceneTag.h"
#include "game/scenes/museum/ScaleModel.h"

class CGameItem;

// The museum's balance scale ("MuseumScaleWindow"), on the
// rules of `ScaleModel`. The scene's sprite list draws it: 0 the body, 1 and
// 2 hang from the beam's left end (2 is the left pan), 3 and 4 from its
// right end (4 is the right pan), 5 to 11 the seven objects (each entry's
// value its weight), 12 and 13 the front pieces of the two ends, 14 the
// beam turned by its angle. The player lays the objects from the mini-game
// bar onto the pans and carries them between pans with button releases;
// the first visit lays one by itself, and its words name it. Seven objects
// down on a level beam
// set "MuseumScaleFinished", and the comic "comicswindow" shows once
// ("MuseumScaleDoorOpened"), and again on the first tick of a scale opened
// finished. The scale is written to the game state as it changes and read
// back on the next visit, an object saved while carried laid back where it
// rested. Its first-visit words, or the word that items are missing, lead
// back to the library when the bar has no object left to bring. The bar's
// "SkipBtn" shows 192 ticks after the first object laid from the bar, or
// after the opening of a visit that finds objects laid before, once no
// object is still to be found in the library; the bar's "SkipMiniGame" then
// lays every object the scale lacks on its side of the table and always
// finishes the scale (`ScaleModel::LevelOut`). Each object on the
// scale, and the one carried, wears a tag with the weight the scale weighs
// it as, from which the player can reason to the balance. The scene stays
// loaded until the scale is finished.
class CMuseumScaleWindow : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CMuseumScaleWindow, CPuzzleSceneWindow)

    CMuseumScaleWindow();
    ~CMuseumScaleWindow() override;

    // The children made, the first visit lays one object of the bar's.
    void PostCreate(TWindowStyle& style) override;
    // A bar item in hand goes onto the pan under the point, or flies back;
    // with none, a carried object is laid down or one is picked up.
    bool OnMouseUp(const TPoint& point) override;
    void SkipGame() override;

    const ScaleModel& Scale() const { return mScale; }

    // An object's tag: the weight the scale weighs it as, where it hangs.
    struct TWeightTag {
        int32_t kind = 0;
        int32_t weight = 0;
        TVec2 centre;
    };
    // The tags of the objects drawn on the pans and of the one carried, in
    // kind order.
    std::vector<TWeightTag> WeightTags();

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the pans balanced, while the beam still swings level.
    bool IsTaskDone() const override { return IsPuzzleSolved() || mScale.IsBalanced(); }
    // Once the library holds none of the objects still to find: each one is
    // on the scale or in the bar, or the library's second search is done.
    bool IsSkipOffered() const override;
    void DrawContent() override;
    // The button and its "Disabled" twin are the bar's when there is one.
    void UpdateSkipButton() override;
    // The comic, whose close leads back to the library.
    void SayLastWords() override;

private:
    // The sprite of the scene's entry; null past the list's end or for an
    // entry without a picture.
    TSprite* Entry(size_t index) const;
    // The object of the bar's item, if it is one of the seven, onto the pan:
    // the item leaves the bar. False, with nothing changed, otherwise.
    bool LayFromBar(CGameItem& item, ScaleModel::EPan pan);
    // The kind's object onto the pan from where its picture stands, its bar
    // item gone if it has one; false, with nothing changed, when the kind
    // has no picture or is on the scale already.
    bool Lay(int32_t kind, ScaleModel::EPan pan);
    // The objects' sprites stand where the model keeps them.
    void PlaceObjectSprites();
    ScaleModel::EPan PanAt(const TPoint& point) const;
    bool HitsObject(int32_t kind, TVec2 onScreen, const TPoint& point) const;
    void RestoreState();
    void StepBalance();
    EStep StepDialogs();
    // The objects on the scale, named as a sentence lists them; empty with
    // none.
    TString ObjectsOnThePans() const;
    // The bar's item in hand shows the scene's picture of its name.
    void LendHeldPicture() const;
    // The entry's sprite to draw; a missing one is told in the log once.
    TSprite* DrawableEntry(size_t index);
    // Drawn moved with the beam's end, then back at its own place.
    void DrawOnEnd(size_t index, ScaleModel::EPan end);
    // Where the kind's picture is drawn now: on its pan, or at the pointer
    // when carried; none while it is not on the scale or has no picture.
    std::optional<TVec2> DrawnAt(int32_t kind);

    ScaleModel mScale;
    bool mFirstDialogShown = false;
    bool mLeavePending = false;
    bool mMissingEntryLogged = false;
    std::optional<CSceneTag> mWeightTag;
};
