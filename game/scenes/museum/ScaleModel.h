#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"

// The museum scale's rules without a window: the seven objects that may lie
// on its two pans (one slot per kind, so never two records of one kind and
// always in kind order), the beam's angle that follows the weight difference
// one degree a tick, the tilt it is drawn at (eased, so that any difference
// shows), the offsets of the beam's ends that the pans hang from,
// the object the mouse carries (its weight off the scale at once), and the
// text the window writes every tick and reads back on the next visit. The
// window keeps the pictures: it puts each object's sprite where the model
// says, asks the sprites for hits and draws them at the model's positions.
class ScaleModel {
public:
    static constexpr int32_t kKinds = 7;
    // The scene's sprite entry that draws kind 0; kind k has the k-th after it.
    static constexpr int32_t kFirstObjectSprite = 5;

    enum class EPan { kNone = -1, kLeft = 0, kRight = 1 };

    // One object on the scale; its kind is its slot.
    struct TPlaced {
        int32_t weight = 0;
        EPan side = EPan::kLeft;
        // Where the object sits while the beam is level.
        TVec2 rest;
        // Where its sprite stands: the rest position, unless a saved text
        // said otherwise.
        TVec2 sprite;
        // Carried: in neither pan's weight and not drawn on a pan.
        bool lifted = false;
    };

    // A pan's picture as the beam stands level: its centre and its size.
    struct TPanPicture {
        TVec2 position;
        int32_t width = 0;
        int32_t height = 0;
    };

    // Which kinds the scene's sprite list can draw (the entry is inside the
    // list and has a sprite); a saved record of any other kind is dropped.
    using TDrawable = std::array<bool, kKinds>;

    // -1 for an item that is not one of the seven.
    static int32_t KindOfItem(const TString& itemName);
    // The mini-inventory item of the kind; "" outside 0..6.
    static const char* ItemName(int32_t kind);
    // The pan the opening placement and the skip lay the kind on: the
    // game's weights balance on these sides.
    static EPan TableSide(int32_t kind);
    static int32_t SpriteIndex(int32_t kind) { return kFirstObjectSprite + kind; }

    // How far the pan's end of the beam stands from where it hangs when
    // level, at the angle in degrees; zero for no pan.
    static TVec2 EndOffset(EPan pan, float angle);
    // The beam's tilt as drawn, in degrees, for its angle: level only at 0,
    // plainly tilted at the least angle a weight gives (1), and never more
    // than a real beam swings against its stops, however far the angle runs.
    static float ShownAngleOf(float angle);
    // A position on the other half of the scene (the halves meet at x = 651)
    // moved to the pan's half; one on the pan's half already stays.
    static TVec2 MoveAcross(TVec2 position, EPan pan);

    // The kind that the first visit lays on the scale by itself: one item of
    // the mini inventory picked by drawUpTo(n), a number from 0 to n, where a
    // number past the last item picks the first. -1, with nothing drawn, for
    // an empty inventory, and -1 when the item picked is not one of the seven.
    static int32_t OpeningKind(const std::vector<TString>& miniInventory,
                               const std::function<float(int32_t)>& drawUpTo);

    // Lays the object, taken from the inventory, on the pan: its sprite's
    // position moved to the pan's half becomes its rest. False, with nothing
    // changed, for a kind outside 0..6 or already on the scale, for no pan,
    // or for a position that is not finite.
    bool Place(int32_t kind, EPan pan, int32_t weight, TVec2 spritePosition);

    // The pan whose picture, hanging at the beam's angle, holds the point:
    // its width centred on it, from 100 px above its centre down to half its
    // height below, right and bottom edges outside. The left pan is asked
    // first.
    EPan PanAt(TPoint point, const TPanPicture& left, const TPanPicture& right) const;

    // A release of the mouse with no inventory item in hand. A carried object
    // is laid down: on a pan it moves to that pan's half and side, elsewhere
    // it goes back to its rest. Otherwise the objects are asked from the last
    // kind to the first, hits(kind, where it is drawn), and the first hit is
    // picked up.
    void Click(EPan pan, const std::function<bool(int32_t kind, TVec2 onScreen)>& hits);

    // One tick of the beam: one degree towards the difference right − left.
    void Step();
    // All seven on the scale and none lifted, both pans of one weight, the
    // beam level.
    bool IsSolved() const;
    // As solved, the beam still on its way to level.
    bool IsBalanced() const;
    // What the skip leaves once it has laid every object on the scale: each
    // object on its table side, nothing lifted or carried. The table's split
    // balances the game's weights, and each object keeps its own, which its
    // tag shows; weights that the split does not balance all become 0. Either
    // way the sides weigh the same, and the beam comes level.
    void LevelOut();

    // One record a placed object, in kind order:
    // "weight|side|kind|rest x|rest y|sprite index|lifted|sprite x|sprite y;"
    // with the positions to two decimals.
    TString Save() const;
    // Empties the scale and reads the records back. A record is dropped when
    // it is not ended by ";", has fewer than nine fields, holds a field that
    // is not a plain number, a kind outside 0..6 or not drawable, a sprite
    // index other than the kind's, a kind read before, or a position that is
    // not finite; a side other than 0 is the right pan. A record saved while
    // carried comes back laid at its rest. False when a record was dropped.
    // The beam keeps its angle.
    bool Restore(const TString& text, const TDrawable& drawable);

    float Angle() const { return mAngle; }
    // The beam drawn, the pans hung from its ends and the objects on them
    // tilt by this, in degrees.
    float ShownAngle() const { return ShownAngleOf(mAngle); }
    // The sum of the weights on the pan that are not lifted.
    int64_t Weight(EPan pan) const;
    // -1 while nothing is carried.
    int32_t CarriedKind() const { return mCarried; }
    // Null when the kind is not on the scale.
    const TPlaced* Placed(int32_t kind) const;
    int32_t PlacedCount() const;
    // Where the object is drawn: its rest moved with its pan's end.
    TVec2 OnScreen(const TPlaced& placed) const { return placed.rest + EndOffset(placed.side, ShownAngle()); }

private:
    std::array<std::optional<TPlaced>, kKinds> mPlaced;
    float mAngle = 0.0f;
    int32_t mCarried = -1;
};
