#pragma once

#include <array>

#include "core/graphics/Sprite.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/scenes/house/TornLetterBoard.h"

// The professor's torn letter ("ProfPuzzleWindow"): six
// scraps on a tray, carried one at a time onto their places on the letter
// (TTornLetterBoard). The tray shows each scrap's picture, or its "_1"
// highlight under the pointer; a placed scrap fades in. Once the letter is
// whole, "ProfPuzzleFinished" is set and a text box leads back to the
// house. The skip button shows 192 ticks after the first drop; the skip
// places every scrap. An unfinished letter keeps its scene, and its scraps
// laid as they are laid, a close of the game included
// ("Prof_puzzle_save", "Prof_puzzle_scraps"): the next visit shows them on
// the letter, faded in, and the others on the tray (all of them, in a new
// game or when what was kept does not fit the scraps). Once
// "ProfPuzzleFinished" is set, a visit starts with the letter whole and its
// text box.
// The scraps come from "fecniSprites" (the tray) and "LevelSprites" (the
// places), five values a scrap: picture, left, top, width, height. Entries
// past the sixth are ignored; a scrap whose picture is missing is left out
// (not drawn, not hit, not skipped or waited for), told once in the log.
class CProfPuzzleWindow : public CPuzzleSceneWindow {
public:
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CProfPuzzleWindow, CPuzzleSceneWindow)

    CProfPuzzleWindow();
    ~CProfPuzzleWindow() override;

    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    void SkipGame() override;

    const TTornLetterBoard& Board() const { return mBoard; }

protected:
    void InitPuzzle(TWindowStyle& style) override;
    EStep StepPuzzle() override;
    TBoardTexts BoardTexts() const override;
    // From the last scrap laid, while the scraps still fade in.
    bool IsTaskDone() const override { return IsPuzzleSolved() || mBoard.AllPlaced(); }
    void DrawContent() override;

private:
    struct TScrapPictures {
        TSpritePtr tray;
        TSpritePtr highlight;
        TSpritePtr scrap;
    };
    // One entry of a list: the rectangle, its picture (null when it did not
    // load) and, on the tray, the picture's "_1" highlight.
    struct TEntry {
        TRect rect;
        TSpritePtr picture;
        TSpritePtr highlight;
    };
    using TEntries = std::array<TEntry, TTornLetterBoard::kScraps>;

    static TEntries ReadEntries(const TWindowStyle& style, const char* key, bool withHighlight);
    void PlaySound(const char* name);

    TTornLetterBoard mBoard;
    std::array<TScrapPictures, TTornLetterBoard::kScraps> mPictures;
};
