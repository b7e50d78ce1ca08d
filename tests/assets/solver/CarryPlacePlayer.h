#pragma once
// The player of the temples' carried pieces: each loose piece matched with a
// hidden place that takes it (a piece listed for several places may take
// any of them, so the matching follows augmenting paths), then each pair
// played by two clicks: on a point where the piece is the first loose one
// under the pointer, and on a point where the place is the first hidden one
// under it (by the model's threshold) and no later loose piece lies, so the
// drop picks up nothing. It never skips; it fails naming the piece or the
// place when the shipped data leave no such point or no matching.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Rect.h"
#include "game/scenes/temple/CarryPlaceModel.h"
#include "tests/assets/support/WalkthroughDriver.h"

class CGameScenario;

class TCarryPlacePlayer : public IPuzzlePlayer {
public:
    using TPictures = std::vector<CarryPlaceModel::TPicture>;
    // Whether the picture at the index lies under the point, with the
    // threshold (-1: anywhere in its rectangle).
    using THit = std::function<bool(size_t index, const TPoint& point, int32_t threshold)>;
    using TModelOf = std::function<const CarryPlaceModel*(WalkthroughDriver&)>;

    struct TMatching {
        // Piece and place, by picture index, in the pieces' order.
        std::vector<std::pair<size_t, size_t>> pairs;
        // The loose pieces no place is left for.
        std::vector<size_t> unmatched;
    };

    // The puzzle's model as the window on screen holds it, and the progress
    // key that says the puzzle is done.
    TCarryPlacePlayer(TModelOf modelOf, std::string finishedKey)
        : mModelOf(std::move(modelOf)), mFinishedKey(std::move(finishedKey))
    {}
    // The temple door on screen, until its finished key is "1".
    static TCarryPlacePlayer ForTempleDoor(int32_t screenId);
    // The air or earth temple's small altar on screen, until its finished
    // key is "1".
    static TCarryPlacePlayer ForSmallAltar(int32_t screenId);
    // The great temple's altar on screen, until "MainTempleOltarFinished"
    // is "1".
    static TCarryPlacePlayer ForMainAltar();

    // True once every piece is set and the finished key is "1".
    bool Solve(WalkthroughDriver& driver) override;
    // Sets loose pieces on their places, at most that many: how many were
    // set, or -1, with a failure, when one could not be.
    int32_t SetPieces(WalkthroughDriver& driver, int32_t most);

    static TPictures PicturesOf(const CGameScenario& scene);
    static TMatching Matching(const CarryPlaceModel& model, const TPictures& pictures);
    // Points inside the area (the picture's rectangle); the one nearest the
    // middle of those that qualify.
    static std::optional<TPoint> PickPoint(const CarryPlaceModel& model, const TPictures& pictures, size_t piece,
                                           const TRect& area, const THit& hit);
    static std::optional<TPoint> DropPoint(const CarryPlaceModel& model, const TPictures& pictures, size_t piece,
                                           size_t place, const TRect& area, const THit& hit);

    // The points clicked so far, in order: what a test of the real program
    // clicks to play the same way.
    const std::vector<TPoint>& Clicks() const { return mClicks; }

private:
    void ClickAt(WalkthroughDriver& driver, const TPoint& point);

    TModelOf mModelOf;
    std::string mFinishedKey;
    std::vector<TPoint> mClicks;
};
