/*
 * Plays the carried pieces in rounds: each round reads the scene's pictures afresh, matches the
 * loose pieces with hidden places, and sets the first pair with one click to pick up and one to
 * drop. A picture's index in the scene's sprite list ties everything together: the matching, the
 * hit tests, the rectangles and the model's carried piece all use it. The model is asked for again
 * after each drop, since the window that owns it may have closed. Solve runs the rounds without a
 * limit and then waits for the finished key.
 */
#include "tests/assets/solver/CarryPlacePlayer.h"

#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/temple/MainTempleOltar.h"
#include "game/scenes/temple/TempleDoor.h"
#include "game/scenes/temple/TempleOltarMini.h"

namespace {

using ERole = CarryPlaceModel::ERole;

constexpr int32_t kAnyPixel = -1;
// The grid a picture's rectangle is searched on.
constexpr int32_t kStep = 2;

// A picture without a sprite has no role here, so it is never matched and never blocks a point.
bool Is(const CarryPlaceModel& model, const CarryPlaceModel::TPicture& picture, ERole role)
{
    return picture.drawable && model.RoleOf(picture.name) == role;
}

// Kuhn's augmenting path from the piece: true when it got a place, moving
// earlier pieces to other places of theirs on the way.
bool Augment(const CarryPlaceModel& model, const TCarryPlacePlayer::TPictures& pictures, size_t piece,
             std::vector<std::optional<size_t>>& pieceOfPlace, std::vector<bool>& seen)
{
    // Say piece 1 holds place A and could also take B, and piece 2 takes only A. The search for
    // piece 2 marks A and asks piece 1 to move; piece 1 skips A as seen and gets B, and A then
    // goes to piece 2.
    for (size_t place = 0; place < pictures.size(); ++place) {
        if (seen[place] || !Is(model, pictures[place], ERole::HiddenPlace) ||
            !model.Takes(pictures[place].name, pictures[piece].name))
            continue;
        // Marked before the recursion, so a moved piece cannot ask for the same place again and
        // the search ends.
        seen[place] = true;
        if (!pieceOfPlace[place] || Augment(model, pictures, *pieceOfPlace[place], pieceOfPlace, seen)) {
            // Written only after the former holder has found another place. A search that fails
            // therefore leaves all earlier pairs as they were.
            pieceOfPlace[place] = piece;
            return true;
        }
    }
    return false;
}

// The qualifying point of the area nearest the middle of them all.
std::optional<TPoint> NearestMiddle(const TRect& area, const std::function<bool(const TPoint&)>& qualifies)
{
    std::vector<TPoint> points;
    // The right and bottom edges are outside the area, so an empty rectangle gives no points and
    // no result.
    for (int32_t y = area.top; y < area.bottom; y += kStep)
        for (int32_t x = area.left; x < area.right; x += kStep)
            if (qualifies(TPoint(x, y)))
                points.push_back(TPoint(x, y));
    if (points.empty())
        return std::nullopt;
    int64_t sumX = 0, sumY = 0;
    for (const TPoint& point : points) {
        sumX += point.x;
        sumY += point.y;
    }
    // The size is cast to a signed type so that sums below zero divide correctly. The mean itself
    // may not qualify, for instance when the points surround a hole, which is why the nearest
    // qualifying point is looked for next.
    const int64_t midX = sumX / int64_t(points.size()), midY = sumY / int64_t(points.size());
    const TPoint* best = &points.front();
    int64_t bestDistance = INT64_MAX;
    for (const TPoint& point : points) {
        const int64_t dx = point.x - midX, dy = point.y - midY;
        // Strictly less, so the first point in row order wins a tie: with x at 10 and 12 in one
        // row the mean is 11, both lie 1 away, and 10 is taken.
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = &point;
        }
    }
    return *best;
}

// The picture must have a sprite. The pieces and places of a matching do, because Is turns the
// others away. The rectangle is asked for with the same identity spec as the hit tests, so both
// speak of the same coordinates.
TRect BoundsOf(const CSpecialSprite& picture)
{
    TRect bounds;
    picture.sprite->GetBoundingRect(bounds, IdentitySpec(), -1);
    return bounds;
}

// The model of the window of that class on screen, as the player reads it.
template <class TPuzzleWindow> TCarryPlacePlayer::TModelOf ModelOfShown()
{
    // The window is looked up at each call and nothing is kept, so a caller gets null once the
    // window is gone instead of an old pointer.
    return [](WalkthroughDriver& driver) -> const CarryPlaceModel* {
        const auto* window = static_cast<const TPuzzleWindow*>(driver.ShownWindowOfKind(TPuzzleWindow::ClassId()));
        return window ? &window->Model() : nullptr;
    };
}

// The finished key of the screen's row in a table of rows.
template <class TRows> std::string FinishedKeyOf(const TRows& rows, int32_t screenId)
{
    for (const auto& row : rows)
        if (row.screenId == screenId)
            return row.finishedKey;
    return std::string();
}

}  // namespace

TCarryPlacePlayer TCarryPlacePlayer::ForTempleDoor(int32_t screenId)
{
    return TCarryPlacePlayer(ModelOfShown<CTempleDoor>(), FinishedKeyOf(kTempleDoors, screenId));
}

TCarryPlacePlayer TCarryPlacePlayer::ForSmallAltar(int32_t screenId)
{
    return TCarryPlacePlayer(ModelOfShown<CTempleOltarMini>(), FinishedKeyOf(kTempleOltarMinis, screenId));
}

TCarryPlacePlayer TCarryPlacePlayer::ForMainAltar()
{
    return TCarryPlacePlayer(ModelOfShown<CMainTempleOltar>(), "MainTempleOltarFinished");
}

void TCarryPlacePlayer::ClickAt(WalkthroughDriver& driver, const TPoint& point)
{
    // Recorded before the click is made, so the list also holds a click whose result is then found
    // wrong.
    mClicks.push_back(point);
    driver.ClickAt(point);
}

TCarryPlacePlayer::TPictures TCarryPlacePlayer::PicturesOf(const CGameScenario& scene)
{
    TPictures pictures;
    // Pictures without a sprite are kept in the list, since leaving one out would shift the
    // indexes after it away from the scene's own.
    for (const std::unique_ptr<CSpecialSprite>& picture : scene.mSpecialSprites)
        pictures.push_back({picture->name, picture->sprite != nullptr});
    return pictures;
}

TCarryPlacePlayer::TMatching TCarryPlacePlayer::Matching(const CarryPlaceModel& model, const TPictures& pictures)
{
    // Indexed by picture like everything else; only the entries of hidden places are ever filled.
    std::vector<std::optional<size_t>> pieceOfPlace(pictures.size());
    TMatching matching;
    for (size_t piece = 0; piece < pictures.size(); ++piece) {
        if (!Is(model, pictures[piece], ERole::Loose))
            continue;
        // Fresh for each piece, because a place refused to one piece may still be free to another.
        // A piece once matched stays matched, as later searches only move it.
        std::vector<bool> seen(pictures.size(), false);
        if (!Augment(model, pictures, piece, pieceOfPlace, seen))
            matching.unmatched.push_back(piece);
    }
    // Turns the table round from place to piece, which puts the pairs in the order of the pieces.
    for (size_t piece = 0; piece < pictures.size(); ++piece)
        for (size_t place = 0; place < pictures.size(); ++place)
            if (pieceOfPlace[place] == piece)
                matching.pairs.emplace_back(piece, place);
    return matching;
}

std::optional<TPoint> TCarryPlacePlayer::PickPoint(const CarryPlaceModel& model, const TPictures& pictures,
                                                   size_t piece, const TRect& area, const THit& hit)
{
    return NearestMiddle(area, [&](const TPoint& point) {
        if (!hit(piece, point, kAnyPixel))
            return false;
        // Only earlier loose pieces rule a point out. For piece 3 overlapped by loose pieces 1 and
        // 5, points over 1 are dropped and points over 5 are kept.
        for (size_t earlier = 0; earlier < piece; ++earlier)
            if (Is(model, pictures[earlier], ERole::Loose) && hit(earlier, point, kAnyPixel))
                return false;
        return true;
    });
}

std::optional<TPoint> TCarryPlacePlayer::DropPoint(const CarryPlaceModel& model, const TPictures& pictures,
                                                   size_t piece, size_t place, const TRect& area, const THit& hit)
{
    const int32_t threshold = model.PlaceThreshold();
    return NearestMiddle(area, [&](const TPoint& point) {
        if (!hit(place, point, threshold))
            return false;
        // An earlier hidden place blocks the point even if it would not take this piece, as Takes
        // is not asked here.
        for (size_t earlier = 0; earlier < place; ++earlier)
            if (Is(model, pictures[earlier], ERole::HiddenPlace) && hit(earlier, point, threshold))
                return false;
        // A loose piece after the carried one would be picked up by the
        // same click.
        for (size_t later = piece + 1; later < pictures.size(); ++later)
            if (Is(model, pictures[later], ERole::Loose) && hit(later, point, kAnyPixel))
                return false;
        return true;
    });
}

bool TCarryPlacePlayer::Solve(WalkthroughDriver& driver)
{
    // The largest int32_t stands for no limit: the rounds end when no loose piece is left.
    if (SetPieces(driver, std::numeric_limits<int32_t>::max()) < 0)
        return false;
    return driver.Until(mFinishedKey + " set", [this] {
        TGameState* state = TGameState::GetInstance();
        return state && std::string(state->GetState(mFinishedKey.c_str()).CStr()) == "1";
    });
}

int32_t TCarryPlacePlayer::SetPieces(WalkthroughDriver& driver, int32_t most)
{
    const CarryPlaceModel* model = mModelOf(driver);
    CGameScenario* scene = driver.Scenario();
    if (!model || !scene) {
        ADD_FAILURE() << "no carried pieces on screen";
        return -1;
    }
    const auto& sprites = scene->mSpecialSprites;
    // Reads the scene's live list, so an index is good only while that list keeps its order.
    const THit hit = [&sprites](size_t index, const TPoint& point, int32_t threshold) {
        return sprites[index]->sprite && sprites[index]->sprite->HitTest(point, IdentitySpec(), threshold, -1);
    };
    int32_t set = 0;
    for (; set < most; ++set) {
        // Read again each round, because the piece set in the last round is no longer loose and
        // must drop out of the matching.
        const TPictures pictures = PicturesOf(*scene);
        const TMatching matching = Matching(*model, pictures);
        if (!matching.unmatched.empty()) {
            ADD_FAILURE() << "no hidden place takes " << pictures[matching.unmatched.front()].name.CStr();
            return -1;
        }
        // Nothing unmatched and no pairs means no loose piece is left, so fewer than the asked
        // number may be set.
        if (matching.pairs.empty())
            break;
        // With no piece unmatched, the front pair holds the loose piece of the lowest index.
        const auto [piece, place] = matching.pairs.front();
        const std::string pieceName = pictures[piece].name.CStr(), placeName = pictures[place].name.CStr();
        // Both points are found before the first click, so a missing drop point fails with no
        // piece in hand.
        const std::optional<TPoint> from = PickPoint(*model, pictures, piece, BoundsOf(*sprites[piece]), hit);
        const std::optional<TPoint> to = DropPoint(*model, pictures, piece, place, BoundsOf(*sprites[place]), hit);
        if (!from || !to) {
            ADD_FAILURE() << "no point to " << (from ? "drop " + pieceName + " on " + placeName : "pick " + pieceName);
            return -1;
        }
        ClickAt(driver, *from);
        if (model->Carried() != piece) {
            ADD_FAILURE() << pieceName << " was not picked up at " << from->x << ", " << from->y;
            return -1;
        }
        ClickAt(driver, *to);
        // The last piece set may have closed the puzzle, and its model with
        // it, before the clicks' passes ended: the caller looks whether it
        // was solved.
        model = mModelOf(driver);
        // The loop has not yet counted this piece: if two were set before it, set is still 2 and
        // the result is 3.
        if (!model)
            return set + 1;
        if (model->RoleOf(pictures[piece].name) != ERole::Set) {
            ADD_FAILURE() << pieceName << " was not set on " << placeName << " at " << to->x << ", " << to->y;
            return -1;
        }
    }
    return set;
}
