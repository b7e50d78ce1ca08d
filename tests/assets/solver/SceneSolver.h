#pragma once
// A player of hidden-object scenes for tests: it reads what the running
// game shows, the scene's items as its table made them and the entries of
// the item list page, and answers where to click next. The caller sends
// the points through the window system's input, as a player's mouse would.
// It never skips, never uses a developer key and never sets the game's
// state.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/Rect.h"
#include "core/base/String.h"

class CGameItem;
class CGameScenario;
class TWindow;

// A point to click and the name of the item list entry it answers.
struct TSolverClick {
    TPoint point;
    TString name;
};

class TSceneSolver {
public:
    // The alpha a clicked point of a picture must reach: well above the
    // game's own pick threshold, so that no rounding of an edge misses.
    static constexpr int32_t kSolidAlpha = 128;

    // The scenario stays the game's; the solver keeps nothing else.
    explicit TSceneSolver(CGameScenario& scenario) : mScenario(scenario) {}

    // The names the item list page shows, in its order: the first entries
    // not yet gone from the page, without those already found.
    std::vector<TString> ListedNames() const;
    // A click on an item of the first listed name that has one: a point
    // right of the left-hand panel (the item list and the bars) where its
    // picture, as last drawn, is solid and no other listed item lies over
    // it; the point nearest the picture's centre. Empty when no listed item
    // can be clicked.
    std::optional<TSolverClick> NextClick() const;
    // The same for one item.
    std::optional<TPoint> PointOn(CGameItem& item) const;

    // The middle of the scene's place of the name (its table's rectangle):
    // where an item in hand is used. Empty when the scene has no such place.
    std::optional<TPoint> PlacePoint(const TString& name) const;
    // The middle of the scene's box item of the name that is still open:
    // where the carried item of that name is put. Empty when none is open.
    std::optional<TPoint> BoxPoint(const TString& name) const;
    // A point where a click with nothing in hand reaches the place of the
    // name itself, not an item still to find lying over it: in its table's
    // rectangle, else in the spot of the item of the name the scene shows
    // once set there (a socket), else the open box item's middle. Empty
    // when the scene has none or items cover all of it.
    std::optional<TPoint> PointOnThePlace(const TString& name) const;

    // The carried items the scene takes: the one its table names for its
    // door ("inventory_item_name"), or empty; and each open box item's name,
    // the carried item of that name filling it.
    std::optional<TString> ItemTheDoorTakes() const;
    std::vector<TString> OpenBoxNames() const;

    // The items the scene asks the player to find (its hunt items and those
    // drawn from its reserve pools), and how many of them are found.
    int32_t FindableCount() const;
    int32_t FoundCount() const;
    bool AllFound() const { return FoundCount() == FindableCount(); }

    // The click that closes a dialog a pick or a first visit opened (an
    // item's text, a comic, the help box): the centre of the dialog's
    // first shown push button, newest first, as its script lays it out.
    // Empty when it has none.
    static std::optional<TPoint> DialogClosePoint(TWindow& dialog);

    // The centre of slot k's click box on the inventory bar whose top-left
    // corner lies at the origin on screen: the bar takes clicks in boxes of
    // 50 x 50 at (15 + 57 c, 30 + 57 r), three to a row.
    static TPoint BarSlotPoint(const TPoint& barOrigin, int32_t slot);

private:
    // Whether a listed item other than this one, drawn over it, covers the
    // point: the game would pick that one instead.
    bool CoveredAbove(const CGameItem& item, const TPoint& point) const;
    static bool Findable(const CGameItem& item);

    CGameScenario& mScenario;
};

// The middle of the screen's points, a step apart, at which the condition
// holds (a middle that may itself lie where it does not); none where it
// holds at none.
std::optional<TPoint> MiddleOfPointsWhere(int32_t step, const std::function<bool(const TPoint&)>& holds);
