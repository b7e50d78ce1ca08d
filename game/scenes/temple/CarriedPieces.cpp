/*
 * Joins the rules of CarryPlaceModel to the scene's special sprites. Pictures hands the model the
 * sprite list in its own order, so the indices that come back from a click are indices into that
 * list. Click turns them into sprite positions and sounds, while Draw asks the model for each
 * picture's role on every call, so a place filled by a click shows at the next drawing. Build must
 * come before Restore, which fills in the states of the records that Build makes.
 */
#include "game/scenes/temple/CarriedPieces.h"

#include <memory>

#include "core/runtime/GameState.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/ProgressKeys.h"

namespace {

constexpr int32_t kAnyPixel = -1;
constexpr float kHoverScale = 1.1f;

bool Hits(const CSpecialSprite& picture, const TPoint& pointer, int32_t threshold)
{
    return picture.sprite && picture.sprite->HitTest(pointer, IdentitySpec(), threshold, -1);
}

// A scaled copy of the piece's spec is drawn; its own spec stays as it was,
// so that hovering never changes its size for good.
void DrawEnlarged(TSprite& sprite)
{
    const TDrawSpec own = sprite.spec;
    sprite.spec.transform.Scale(kHoverScale);
    sprite.Draw(IdentitySpec(), -1);
    sprite.spec = own;
}

}  // namespace

void TCarriedPieces::Build(const TWindowStyle& style)
{
    mModel.Build(style.GetStrings("inserting_item"), style.GetStrings("selecting_item"));
}

void TCarriedPieces::Restore(const TSaveKeys& keys)
{
    TGameState* state = TGameState::GetInstance();
    // Without the saved flag the lists keep the states Build gave them.
    if (!state || !ReadFlag(keys.saved))
        return;
    mModel.RestoreText(CarryPlaceModel::EList::Places, state->GetState(keys.places));
    mModel.RestoreText(CarryPlaceModel::EList::Pieces, state->GetState(keys.pieces));
}

TBoardTexts TCarriedPieces::Texts(const TSaveKeys& keys) const
{
    return {{keys.places, mModel.SaveText(CarryPlaceModel::EList::Places)},
            {keys.pieces, mModel.SaveText(CarryPlaceModel::EList::Pieces)},
            {keys.saved, "1"}};
}

std::vector<CarryPlaceModel::TPicture> TCarriedPieces::Pictures(const CGameScenario& scenario)
{
    std::vector<CarryPlaceModel::TPicture> pictures;
    // A sprite without a picture still gets an entry, marked as not drawable; leaving it out would
    // shift the index of every later one.
    for (const std::unique_ptr<CSpecialSprite>& picture : scenario.mSpecialSprites)
        pictures.push_back({picture->name, picture->sprite != nullptr});
    return pictures;
}

bool TCarriedPieces::Click(CGameScenario& scenario, const TPoint& pointer,
                           const std::function<void(size_t place)>& onSet)
{
    const auto& sprites = scenario.mSpecialSprites;
    const CarryPlaceModel::TClick click = mModel.Click(
        Pictures(scenario), [&](size_t index, int32_t threshold) { return Hits(*sprites[index], pointer, threshold); });
    // The place is empty when the piece was not set, so onSet runs for a successful drop only.
    if (click.place && onSet)
        onSet(*click.place);
    // The drop is handled before the pick because one click may do both and they share mHomeSpec:
    // the old piece must take its spot back before the new piece's spot overwrites it. The sprite
    // is there, as the model drops drawable pictures only.
    if (click.dropped) {
        sprites[*click.dropped]->sprite->spec = mHomeSpec;
        scenario.PlaySound(click.set ? "OnPlace2" : "OnPlace1", false);
    }
    if (click.picked) {
        mHomeSpec = sprites[*click.picked]->sprite->spec;
        scenario.PlaySound("OnSelect", false);
    }
    return click.dropped.has_value();
}

bool TCarriedPieces::Draw(CGameScenario& scenario, const TPoint& pointer) const
{
    const auto& sprites = scenario.mSpecialSprites;
    bool loose = false;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const CSpecialSprite& picture = *sprites[i];
        if (!picture.sprite)
            continue;
        switch (mModel.RoleOf(picture.name)) {
        case CarryPlaceModel::ERole::Loose:
            // The carried piece counts as loose too, so the result stays true while the last piece
            // is still in hand.
            loose = true;
            // With nothing carried the optional is empty and equals no index, so the piece falls
            // through to the hover test.
            if (mModel.Carried() == i)
                DrawWithSpec(*picture.sprite, TDrawSpec(TVec2(float(pointer.x), float(pointer.y)), 1.0f, 1.0f, 0));
            else if (Hits(picture, pointer, kAnyPixel))
                DrawEnlarged(*picture.sprite);
            else
                picture.sprite->Draw(IdentitySpec(), -1);
            break;
        case CarryPlaceModel::ERole::Scenery:
            picture.sprite->Draw(IdentitySpec(), -1);
            break;
        case CarryPlaceModel::ERole::HiddenPlace:
        case CarryPlaceModel::ERole::Set:
            break;
        }
    }
    return loose;
}
