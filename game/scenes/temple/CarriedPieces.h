#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/Rect.h"
#include "core/graphics/DrawSpec.h"
#include "game/scenes/BoardKeeper.h"
#include "game/scenes/temple/CarryPlaceModel.h"

class CGameScenario;
class TWindowStyle;

// The carried pieces of a temple scene on its special sprites: the rules of
// CarryPlaceModel with the pictures hit at the pointer, the carried piece
// drawn at the pointer and sent back to the spot where it was picked up, the
// loose piece under the pointer drawn a tenth larger, and the sounds
// "OnSelect", "OnPlace2" (set) and "OnPlace1" (sent back).
class TCarriedPieces {
public:
    explicit TCarriedPieces(int32_t placeThreshold = -1) : mModel(placeThreshold) {}

    // The game-state keys of the saved places and pieces, and the key that
    // says they were saved.
    struct TSaveKeys {
        const char* places;
        const char* pieces;
        const char* saved;
    };

    CarryPlaceModel& Model() { return mModel; }
    const CarryPlaceModel& Model() const { return mModel; }

    // The places from the style's "inserting_item", the pieces from its
    // "selecting_item"; a missing list is empty.
    void Build(const TWindowStyle& style);
    // Both lists read back when the saved key holds "1"; nothing without a
    // game state.
    void Restore(const TSaveKeys& keys);
    // Both lists under their keys, and "1" under the saved key.
    TBoardTexts Texts(const TSaveKeys& keys) const;

    // True when the click let a carried piece go, set or not. A piece set on
    // a place runs onSet with the place before its sound, so that what the
    // scene shows there comes with the sound.
    bool Click(CGameScenario& scenario, const TPoint& pointer, const std::function<void(size_t place)>& onSet = {});
    // Loose pieces and scenery; hidden places and set pieces are not drawn.
    // True when a loose piece is left.
    bool Draw(CGameScenario& scenario, const TPoint& pointer) const;
    void Skip(CGameScenario& scenario) { mModel.Skip(Pictures(scenario)); }
    // Whether no loose piece is left to set (none is, without a scene): the
    // frame after, the drawing finds the puzzle solved.
    bool AllSet(const CGameScenario* scenario) const { return !scenario || !mModel.HasLoose(Pictures(*scenario)); }

private:
    static std::vector<CarryPlaceModel::TPicture> Pictures(const CGameScenario& scenario);

    CarryPlaceModel mModel;
    // Where the carried piece was picked up.
    TDrawSpec mHomeSpec{TVec2(0, 0), 1.0f, 1.0f, 0};
};
