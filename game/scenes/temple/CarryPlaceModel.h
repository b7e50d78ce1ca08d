#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/String.h"
#include "game/scenes/ItemStates.h"

// The rules of the temples' carried pieces, without a window: loose pieces
// lie in the scene and hidden places wait for them ("inserting_item"); each
// piece is listed with a place that takes it ("selecting_item", piece and
// place in pairs, a piece once for each place it fits). A click on a loose
// piece picks it up; the next click drops it: on a hidden place that takes
// it, the piece is set and the place shows, anywhere else it goes back where
// it was picked up. The scene's pictures are named in their order and hit
// tested by the caller.
class CarryPlaceModel {
public:
    // What a picture of the scene is, by its name.
    enum class ERole {
        // A place whose picture shows once a piece is set on it.
        HiddenPlace,
        // A piece still to carry.
        Loose,
        // A piece on its place: it is drawn no more.
        Set,
        // A filled place, or a picture named in neither list.
        Scenery,
    };

    // One picture of the scene, in the scene's order; one without a
    // picture has no part in any rule.
    struct TPicture {
        TString name;
        bool drawable = false;
    };

    // Whether the picture at the index lies under the pointer, with an alpha
    // threshold (-1: anywhere in its rectangle).
    using THitTest = std::function<bool(size_t index, int32_t threshold)>;

    // What a click did: the carried piece let go (set on its place, or not),
    // then a loose piece picked up; a click may do both.
    struct TClick {
        std::optional<size_t> dropped;
        bool set = false;
        // The place the dropped piece was set on.
        std::optional<size_t> place;
        std::optional<size_t> picked;
    };

    enum class EList { Places, Pieces };

    // Pieces are hit anywhere in their rectangle; places with the
    // threshold given (an altar may ask for its slots' opaque pixels).
    explicit CarryPlaceModel(int32_t placeThreshold = -1) : mPlaceThreshold(placeThreshold) {}

    // The lists anew, nothing carried. An odd pair list leaves its last
    // piece without a place: only a skip sets it.
    void Build(const std::vector<TString>& places, const std::vector<TString>& pairs);

    ERole RoleOf(const TString& name) const;
    // Whether the place is listed for the piece.
    bool Takes(const TString& place, const TString& piece) const;
    // The alpha threshold a place is hit with (-1: its rectangle).
    int32_t PlaceThreshold() const { return mPlaceThreshold; }
    // The index of the carried piece's picture, if one is carried.
    std::optional<size_t> Carried() const { return mCarried; }
    // Whether a loose piece with a picture is left.
    bool HasLoose(const std::vector<TPicture>& pictures) const;

    // The carried piece is dropped (the first hidden place under the
    // pointer decides); then, walking on, the first loose piece under the
    // pointer is picked up unless a piece is still carried.
    TClick Click(const std::vector<TPicture>& pictures, const THitTest& hit);
    // Every loose piece with a picture is set, but the one carried; no
    // place shows.
    void Skip(const std::vector<TPicture>& pictures);

    // The list as the item-state text: a place's first flag says it shows,
    // a piece's that it is set; the carried piece is not told.
    TString SaveText(EList list) const;
    void RestoreText(EList list, const TString& text);

private:
    struct TRecord {
        TString name;
        // A piece's place; empty for a place.
        TString place;
        TItemState state;
    };

    static const TRecord* FindFirst(const std::vector<TRecord>& records, const TString& name);
    static TRecord* FindFirst(std::vector<TRecord>& records, const TString& name);
    bool IsLoose(const TPicture& picture) const;
    // The piece dropped; the place it was set on, if it was.
    std::optional<size_t> Drop(const std::vector<TPicture>& pictures, const THitTest& hit, const TString& piece);
    std::vector<TRecord>& List(EList list) { return list == EList::Places ? mPlaces : mPieces; }
    const std::vector<TRecord>& List(EList list) const { return list == EList::Places ? mPlaces : mPieces; }

    const int32_t mPlaceThreshold;
    std::vector<TRecord> mPlaces;
    std::vector<TRecord> mPieces;
    std::optional<size_t> mCarried;
};
