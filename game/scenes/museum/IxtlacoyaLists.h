#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/base/String.h"
#include "game/shell/ProgressKeys.h"

// The Ixtlacoya mini-game's four lists and their rules, without a window: the
// places that wait for a carried item, the carried items with their places,
// the pairs to find on the two photos and the objects hidden until found.
// The window fills the lists from its style's tables at Init and asks them on
// every click, tick and frame; names and order always come from the tables,
// so a saved text holds only each entry's two flags and value, record by
// record. A text that is cut short or broken never leaves an entry half read
// or a value that could keep a fade from ending.
class IxtlacoyaLists {
public:
    // What state and done mean depends on the list: a place shown (state); a
    // carried item placed (both); a pair matched (both); a hidden object
    // fading in (state) and fully shown (done).
    struct TEntry {
        TString name;
        // The pair's second item: "" in the place list, the name itself in
        // the hide list.
        TString otherName;
        bool state = false;
        bool done = false;
        // The hidden object's alpha, 0 to 1; 1 in the other lists.
        float value = 1.0f;
    };

    // In the order the saved texts are written.
    enum class EList { Place, Carry, Compare, Hide };
    static constexpr std::array<EList, 4> kLists{EList::Place, EList::Carry, EList::Compare, EList::Hide};

    // The style's tables, names in table order. The carry and compare tables
    // hold pairs, read two names at a time; a last odd name pairs with "".
    struct TTables {
        std::vector<TString> insertingItem;
        std::vector<TString> selectingItem;
        std::vector<TString> compareItems;
        std::vector<TString> hiddingItem;
    };

    // A place still waiting for its item, or a carried item still waiting to
    // be carried there; placed; or a name the list does not hold.
    enum class EPlacement { Waiting, Placed, NotListed };
    // A hidden object not yet fully shown (hidden or fading in), fully shown,
    // or a name the hide list does not hold.
    enum class EHideState { NotShown, Shown, NotListed };

    // Every flag clear; hidden objects at alpha 0, every other value 1.
    void Build(const TTables& tables);
    const std::vector<TEntry>& List(EList list) const { return mLists[size_t(list)]; }

    // Each query and change below takes the first entry of the name, in
    // list order, unless it says otherwise.
    EPlacement GetInsertState(const TString& place) const;
    void SetInsertFlag(const TString& place, bool shown);
    // By the carried item's name, never by its place's.
    EPlacement GetSelectState(const TString& carried) const;
    void MarkSelected(const TString& carried);
    // Whether some carry entry takes the carried item to that place.
    bool IsSelectPair(const TString& place, const TString& carried) const;

    // The alpha is left alone for a name the hide list does not hold.
    EHideState GetHideState(const TString& name, float& alpha) const;
    // Every hide entry of the name.
    void StartHideFade(const TString& name);
    // Raises every fading object's alpha by the step; one that goes past 1.0
    // is fully shown, at 1.0. Returns how many objects were fading in.
    int32_t StepHideFade(float step);

    // The first pair of the two names, in either order, not matched before:
    // it becomes matched and both objects start fading in.
    bool MatchComparePair(const TString& a, const TString& b);
    // Whether the two names, in either order, are the one pair left to
    // match.
    bool IsLastPair(const TString& a, const TString& b) const;
    // When the name belongs to a matched pair, keeps its object fading in.
    bool RevealIfMatched(const TString& name);
    int32_t PairsLeft() const;

    // The colour photo, the only place where a compare click counts.
    static bool IsInCompareRegion(int32_t x, int32_t y);
    // The object's twin on the black-and-white photo; "" for a name that is
    // not one of the five colour objects.
    static TString BlackAndWhiteTwin(const TString& colourName);
    // Whether the click starts a compare answer: inside the colour photo and
    // while no earlier answer's circle still runs. Its circle then runs until
    // EndCircle.
    bool TakeCompareClick(int32_t x, int32_t y);
    bool IsCirclePending() const { return mCirclePending; }
    void EndCircle() { mCirclePending = false; }

    // The game-state key that keeps the list's text, and the one set to "1"
    // once all four are written.
    static const char* StateKey(EList list);
    static constexpr const char* kSaveKey = ProgressKey::Ixtlacoya_minigame_save;
    // One record "state|done|value;" an entry: flags "1" or "0", the value
    // with six decimals ("0.400000"); "" for an empty list.
    TString SaveText(EList list) const;
    // Reads the records into the entries from the first on. Entries past the
    // end of the text keep their values, records past the last entry are
    // ignored. A flag other than "0" reads set and an empty value reads 0;
    // a value must be a finite number and is brought into [0, 1]. False when
    // a broken record stopped the reading: it and the entries after it keep
    // their values.
    bool RestoreText(EList list, const TString& text);

private:
    std::vector<TEntry>& Entries(EList list) { return mLists[size_t(list)]; }

    std::array<std::vector<TEntry>, kLists.size()> mLists;
    bool mCirclePending = false;
};
