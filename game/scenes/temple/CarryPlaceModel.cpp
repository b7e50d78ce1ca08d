/*
 * Keeps two lists of records, places and pieces, and derives each picture's role from its name and
 * the first flag of its record. Click walks the pictures once, letting Drop mark a piece and its
 * place as filled before it looks for a new piece to pick up. A piece may have several records,
 * one for each place it fits, but its state lives in the first, which is the one FindFirst returns
 * to readers and writers alike.
 */
#include "game/scenes/temple/CarryPlaceModel.h"

#include <utility>

namespace {

// Pieces are picked up anywhere in their rectangle.
constexpr int32_t kAnyPixel = -1;

}  // namespace

void CarryPlaceModel::Build(const std::vector<TString>& places, const std::vector<TString>& pairs)
{
    mPlaces.clear();
    mPieces.clear();
    mCarried.reset();
    for (const TString& place : places)
        mPlaces.push_back({place, TString(), {}});
    // The list {"a", "p", "a", "q"} gives two records for "a", one with place "p" and one with
    // "q".
    for (size_t i = 0; i < pairs.size(); i += 2)
        mPieces.push_back({pairs[i], i + 1 < pairs.size() ? pairs[i + 1] : TString(), {}});
}

const CarryPlaceModel::TRecord* CarryPlaceModel::FindFirst(const std::vector<TRecord>& records, const TString& name)
{
    for (const TRecord& record : records)
        if (record.name == name)
            return &record;
    return nullptr;
}

CarryPlaceModel::TRecord* CarryPlaceModel::FindFirst(std::vector<TRecord>& records, const TString& name)
{
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<TRecord*>(FindFirst(std::as_const(records), name));
}

CarryPlaceModel::ERole CarryPlaceModel::RoleOf(const TString& name) const
{
    // A filled place falls through to the piece list and, when not named there, ends up as
    // scenery.
    if (const TRecord* place = FindFirst(mPlaces, name); place && !place->state.first)
        return ERole::HiddenPlace;
    const TRecord* piece = FindFirst(mPieces, name);
    if (!piece)
        return ERole::Scenery;
    return piece->state.first ? ERole::Set : ERole::Loose;
}

bool CarryPlaceModel::Takes(const TString& place, const TString& piece) const
{
    // Every record is searched, not just the first, since the fitting place may stand in a later
    // record of the same piece.
    for (const TRecord& record : mPieces)
        if (record.name == piece && record.place == place)
            return true;
    return false;
}

bool CarryPlaceModel::IsLoose(const TPicture& picture) const
{
    return picture.drawable && RoleOf(picture.name) == ERole::Loose;
}

bool CarryPlaceModel::HasLoose(const std::vector<TPicture>& pictures) const
{
    for (const TPicture& picture : pictures)
        if (IsLoose(picture))
            return true;
    return false;
}

CarryPlaceModel::TClick CarryPlaceModel::Click(const std::vector<TPicture>& pictures, const THitTest& hit)
{
    TClick click;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!IsLoose(pictures[i]))
            continue;
        // Pictures before the carried one are passed over, as mCarried is still set when they are
        // reached. With picture 2 carried, the click drops 2 and may then pick up 3 or a later
        // one, but not 0 or 1. The continue keeps the dropped piece from being picked up again at
        // once.
        if (mCarried == i) {
            click.dropped = i;
            click.place = Drop(pictures, hit, pictures[i].name);
            click.set = click.place.has_value();
            mCarried.reset();
            continue;
        }
        if (!mCarried && hit(i, kAnyPixel)) {
            mCarried = i;
            click.picked = i;
            return click;
        }
    }
    return click;
}

std::optional<size_t> CarryPlaceModel::Drop(const std::vector<TPicture>& pictures, const THitTest& hit,
                                            const TString& piece)
{
    for (size_t i = 0; i < pictures.size(); ++i) {
        const TPicture& place = pictures[i];
        if (!place.drawable || RoleOf(place.name) != ERole::HiddenPlace || !hit(i, mPlaceThreshold))
            continue;
        // Only the first hidden place under the pointer counts, even when a
        // later one would take the piece.
        if (!Takes(place.name, piece))
            return std::nullopt;
        FindFirst(mPieces, piece)->state = {true, true};
        FindFirst(mPlaces, place.name)->state.first = true;
        return i;
    }
    return std::nullopt;
}

void CarryPlaceModel::Skip(const std::vector<TPicture>& pictures)
{
    // The carried piece stays loose, so it can still be dropped by a click afterwards.
    for (size_t i = 0; i < pictures.size(); ++i)
        if (mCarried != i && IsLoose(pictures[i]))
            FindFirst(mPieces, pictures[i].name)->state = {true, true};
}

TString CarryPlaceModel::SaveText(EList list) const
{
    std::vector<TItemState> states;
    // Only the states are written, without names, so a text fits a list built in the same order.
    for (const TRecord& record : List(list))
        states.push_back(record.state);
    return EncodeItemStates(states);
}

void CarryPlaceModel::RestoreText(EList list, const TString& text)
{
    std::vector<TRecord>& records = List(list);
    std::vector<TItemState> states;
    for (const TRecord& record : records)
        states.push_back(record.state);
    DecodeItemStates(text, states);
    // States go back by position, not by name.
    for (size_t i = 0; i < records.size(); ++i)
        records[i].state = states[i];
}
