// The Ixtlacoya mini-game's lists without a window: placing, matching the
// pairs, the objects' fade, the compare click, and the saved texts read back
// record by record until one is broken.

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/museum/IxtlacoyaLists.h"

namespace {

using EList = IxtlacoyaLists::EList;
using EPlacement = IxtlacoyaLists::EPlacement;
using EHideState = IxtlacoyaLists::EHideState;

// Two places for two carried items and a third item with no place; two pairs,
// each colour object second; the kosar object hidden twice over.
IxtlacoyaLists Filled()
{
    IxtlacoyaLists lists;
    // Names in the second to fourth tables are read in twos only for the carry and compare lists.
    // Five carry names give three entries, (itemA, placeA), (itemB, placeB) and (itemC, empty),
    // while five hidden names stay five entries.
    lists.Build({{"placeA", "placeB"},
                 {"itemA", "placeA", "itemB", "placeB", "itemC"},
                 {"kosarBbw", "kosarColor", "szekBbw", "szekColor"},
                 {"kosarColor", "kosarBbw", "szekColor", "szekBbw", "kosarColor"}});
    return lists;
}

// The other three tables stay empty, so a caller can test fades and saved texts on the hide list
// alone. Entries are named from hidden0 up to count - 1.
IxtlacoyaLists HideOnly(int count)
{
    IxtlacoyaLists lists;
    IxtlacoyaLists::TTables tables;
    for (int i = 0; i < count; ++i)
        tables.hiddingItem.push_back(TString::Format("hidden%d", i));
    lists.Build(tables);
    return lists;
}

// Each entry as its two flags and its value: "10:0.25".
std::string Describe(const std::vector<IxtlacoyaLists::TEntry>& entries)
{
    std::string text;
    for (const auto& entry : entries) {
        // Two decimals hide small rounding errors of the fade, so 0.4 reached in steps still reads
        // "0.40". Where the exact alpha matters, the tests compare the number itself.
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", double(entry.value));
        text += std::string(entry.state ? "1" : "0") + (entry.done ? "1" : "0") + ":" + value + " ";
    }
    return text;
}

// The length is passed along, so the whole text is compared as a value and a mismatch prints
// readably.
std::string Text(const TString& text) { return std::string(text.CStr(), size_t(text.Length())); }

TEST(IxtlacoyaLists, BuildsPairsTwoNamesAtATimeAndHidesEachObjectAtAlphaZero)
{
    const IxtlacoyaLists lists = Filled();
    const auto& carry = lists.List(EList::Carry);
    ASSERT_EQ(carry.size(), 3u);
    EXPECT_EQ(Text(carry[1].name) + ">" + Text(carry[1].otherName), "itemB>placeB");
    EXPECT_EQ(Text(carry[2].name) + ">" + Text(carry[2].otherName), "itemC>");
    EXPECT_EQ(Text(lists.List(EList::Place)[0].otherName), "");
    // A place entry leaves its second name empty, but a hide entry carries the hidden object's own
    // name there: kosarBbw is the second name in the hide table.
    EXPECT_EQ(Text(lists.List(EList::Hide)[1].otherName), "kosarBbw");
    EXPECT_EQ(Describe(lists.List(EList::Place)), "00:1.00 00:1.00 ");
    EXPECT_EQ(Describe(lists.List(EList::Hide)), "00:0.00 00:0.00 00:0.00 00:0.00 00:0.00 ");
    EXPECT_EQ(lists.PairsLeft(), 2);
}

TEST(IxtlacoyaLists, PlacingShowsThePlaceAndMarksTheCarriedItemByItsOwnName)
{
    IxtlacoyaLists lists = Filled();
    EXPECT_EQ(lists.GetInsertState("placeA"), EPlacement::Waiting);
    // Each query looks in one list only: GetInsertState among the places, GetSelectState among the
    // carried items. A name from the other list is therefore NotListed, not Waiting.
    EXPECT_EQ(lists.GetInsertState("itemA"), EPlacement::NotListed);
    EXPECT_EQ(lists.GetSelectState("itemA"), EPlacement::Waiting);
    // A carried item is found by its own name, not by its place's.
    EXPECT_EQ(lists.GetSelectState("placeA"), EPlacement::NotListed);

    const struct {
        const char* place;
        const char* carried;
        bool pair;
    } pairs[] = {{"placeA", "itemA", true},  {"placeB", "itemB", true},  {"placeB", "itemA", false},
                 {"itemA", "placeA", false}, {"placeA", "itemC", false}, {"", "itemC", true}};
    // The place comes first and the carried item second, so swapping them fails even for a true
    // pair. An item without a place has an empty second name, which an empty place name matches,
    // so "" is not a sure miss.
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(p.place) + " " + p.carried);
        EXPECT_EQ(lists.IsSelectPair(p.place, p.carried), p.pair);
    }

    lists.MarkSelected("itemA");
    lists.SetInsertFlag("placeA", true);
    // Names in no list are ignored. The Describe checks below would show it if they had changed
    // another entry.
    lists.MarkSelected("nothing");
    lists.SetInsertFlag("nothing", true);
    EXPECT_EQ(lists.GetSelectState("itemA"), EPlacement::Placed);
    EXPECT_EQ(lists.GetInsertState("placeA"), EPlacement::Placed);
    // The two lists mark a placing differently: a carried item gets both flags, a place only the
    // first, which SetInsertFlag can also clear again.
    EXPECT_EQ(Describe(lists.List(EList::Carry)), "11:1.00 00:1.00 00:1.00 ");
    EXPECT_EQ(Describe(lists.List(EList::Place)), "10:1.00 00:1.00 ");
    lists.SetInsertFlag("placeA", false);
    EXPECT_EQ(lists.GetInsertState("placeA"), EPlacement::Waiting);
}

TEST(IxtlacoyaLists, APairMatchesInEitherClickOrderOnlyOnce)
{
    const struct {
        const char* a;
        const char* b;
        bool matches;
    } clicks[] = {{"kosarColor", "kosarBbw", true},
                  {"kosarBbw", "kosarColor", true},
                  {"kosarColor", "szekBbw", false},
                  {"kosarColor", "kosarColor", false},
                  {"kosarColor", "", false}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        // Lists are built anew for each case, since a matched pair stays matched and would spoil
        // the count for the next one.
        IxtlacoyaLists lists = Filled();
        EXPECT_EQ(lists.MatchComparePair(c.a, c.b), c.matches);
        EXPECT_EQ(lists.PairsLeft(), c.matches ? 1 : 2);
        // Both objects fade in, every hide entry of their names.
        EXPECT_EQ(Describe(lists.List(EList::Hide)),
                  c.matches ? "10:0.00 10:0.00 00:0.00 00:0.00 10:0.00 " : "00:0.00 00:0.00 00:0.00 00:0.00 00:0.00 ");
        // Asking again in both orders covers both outcomes: a matched pair is used up whichever
        // name comes first, and a miss has not left anything half matched.
        EXPECT_FALSE(lists.MatchComparePair(c.a, c.b));
        EXPECT_FALSE(lists.MatchComparePair(c.b, c.a));
    }

    IxtlacoyaLists lists = Filled();
    // The answer depends on the pair being matched, not merely listed: szekColor is refused here,
    // yet its twin is accepted below once their pair is found.
    EXPECT_FALSE(lists.RevealIfMatched("szekColor"));
    ASSERT_TRUE(lists.MatchComparePair("szekColor", "szekBbw"));
    ASSERT_TRUE(lists.MatchComparePair("kosarBbw", "kosarColor"));
    EXPECT_EQ(lists.PairsLeft(), 0);
    EXPECT_EQ(Describe(lists.List(EList::Compare)), "11:1.00 11:1.00 ");
    EXPECT_TRUE(lists.RevealIfMatched("szekBbw"));
    EXPECT_FALSE(lists.RevealIfMatched("placeA"));
}

TEST(IxtlacoyaLists, RevealIfMatchedStartsTheFadeOfAMatchedObjectLeftHidden)
{
    // A restored pair whose objects' fades were not saved as started.
    IxtlacoyaLists lists = Filled();
    // One record fills only the first pair, kosar's, and leaves the hide list as built.
    // RevealIfMatched then sets the first flag on both kosarColor entries, 0 and 4, but not on the
    // twin, which needs its own call.
    ASSERT_TRUE(lists.RestoreText(EList::Compare, "1|1|1.000000;"));
    EXPECT_TRUE(lists.RevealIfMatched("kosarColor"));
    EXPECT_EQ(Describe(lists.List(EList::Hide)), "10:0.00 00:0.00 00:0.00 00:0.00 10:0.00 ");
}

TEST(IxtlacoyaLists, AnObjectIsFullyShownOnlyOnceItsAlphaGoesPastOne)
{
    // The hide entry as restored, and the tick on which its fade ends. From
    // 0.9 the first tick lands on 1.0 exactly, which is not past it.
    const struct {
        const char* start;
        int ticks;
    } fades[] = {{"1|0|0.000000;", 10}, {"1|0|0.700000;", 4}, {"1|0|0.900000;", 2}, {"1|0|1.000000;", 1}};
    // From 0.7 the alpha goes 0.8, 0.9, 1.0, 1.1, so the fourth tick ends the fade. From 0 the
    // tenth tick is enough, because ten float additions of 0.1f come out slightly above 1.
    for (const auto& f : fades) {
        SCOPED_TRACE(f.start);
        // The second object stays hidden throughout, so a count of 1 from StepHideFade shows that
        // it counts fading entries and not the whole list.
        IxtlacoyaLists lists = HideOnly(2);
        ASSERT_TRUE(lists.RestoreText(EList::Hide, f.start));
        float alpha = -1.0f;
        for (int tick = 1; tick < f.ticks; ++tick) {
            ASSERT_EQ(lists.StepHideFade(0.1f), 1) << tick;
            ASSERT_EQ(lists.GetHideState("hidden0", alpha), EHideState::NotShown) << tick;
            ASSERT_LE(alpha, 1.0f) << tick;
        }
        // The tick that ends a fade still counts the object as fading; only the next one returns
        // 0. A caller waiting for 0 therefore waits one tick longer than the fade.
        EXPECT_EQ(lists.StepHideFade(0.1f), 1);
        EXPECT_EQ(lists.GetHideState("hidden0", alpha), EHideState::Shown);
        // The overshoot is cut back: a fade restored at 1.0 steps past it to 1.1 but reports
        // exactly 1.
        EXPECT_EQ(alpha, 1.0f);
        EXPECT_EQ(lists.StepHideFade(0.1f), 0);
    }

    // Hidden objects and shown ones do not move.
    IxtlacoyaLists lists = HideOnly(3);
    ASSERT_TRUE(lists.RestoreText(EList::Hide, "0|0|0.500000;1|1|0.500000;0|1|0.000000;"));
    // An entry moves only with its first flag set and its second clear. The three records cover
    // the other combinations, so none is counted and no value changes.
    EXPECT_EQ(lists.StepHideFade(0.1f), 0);
    EXPECT_EQ(Describe(lists.List(EList::Hide)), "00:0.50 11:0.50 01:0.00 ");

    float untouched = 0.25f;
    // For an unknown name the alpha argument is not written, so the caller keeps whatever it held
    // before, here 0.25.
    EXPECT_EQ(lists.GetHideState("unknown", untouched), EHideState::NotListed);
    EXPECT_EQ(untouched, 0.25f);
}

TEST(IxtlacoyaLists, OnlyTheColourPhotoTakesCompareClicksAndOneCircleRunsAtATime)
{
    const struct {
        int x, y;
        bool inside;
    } points[] = {{505, 25, true},  {504, 300, false}, {1023, 624, true}, {1024, 300, false},
                  {700, 24, false}, {700, 625, false}, {700, 624, true},  {-1, -1, false}};
    // The edges are inclusive: x from 505 to 1023 and y from 25 to 624. The points sit on both
    // sides of each edge.
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(IxtlacoyaLists::IsInCompareRegion(p.x, p.y), p.inside);
        // A new object is needed per point, because an accepted click leaves its circle pending
        // and would make the next one fail.
        IxtlacoyaLists lists;
        EXPECT_EQ(lists.TakeCompareClick(p.x, p.y), p.inside);
        EXPECT_EQ(lists.IsCirclePending(), p.inside);
    }

    IxtlacoyaLists lists;
    ASSERT_TRUE(lists.TakeCompareClick(600, 300));
    // The point lies inside the photo, so only the pending circle can refuse it. The same point is
    // taken once EndCircle has run.
    EXPECT_FALSE(lists.TakeCompareClick(800, 400));
    lists.EndCircle();
    EXPECT_TRUE(lists.TakeCompareClick(800, 400));
}

TEST(IxtlacoyaLists, EachColourObjectHasItsBlackAndWhiteTwin)
{
    const std::pair<const char*, const char*> twins[] = {{"kosarColor", "kosarBbw"},
                                                         {"dobozoraColor", "dobozoraBbw"},
                                                         {"szekColor", "szekBbw"},
                                                         {"dezsaColor", "dezsaBbw"},
                                                         {"karperec1Color", "karperec1Bbw"},
                                                         {"kosarBbw", ""},
                                                         {"kosarcolor", ""},
                                                         {"", ""}};
    // The lookup goes one way and heeds case: a black-and-white name, kosarcolor and an empty name
    // all give an empty text.
    for (const auto& [colour, twin] : twins)
        EXPECT_EQ(Text(IxtlacoyaLists::BlackAndWhiteTwin(colour)), twin) << colour;
}

TEST(IxtlacoyaLists, SavesOneRecordPerEntryAndReadsItBackToSixDecimals)
{
    IxtlacoyaLists lists = Filled();
    lists.MarkSelected("itemB");
    lists.SetInsertFlag("placeB", true);
    ASSERT_TRUE(lists.MatchComparePair("kosarColor", "kosarBbw"));
    // Four steps of 0.1 stop the matched objects halfway at 0.4, so the saved text holds a
    // fraction as well as 0 and 1.
    for (int tick = 0; tick < 4; ++tick)
        lists.StepHideFade(0.1f);

    EXPECT_EQ(Text(lists.SaveText(EList::Place)), "0|0|1.000000;1|0|1.000000;");
    EXPECT_EQ(Text(lists.SaveText(EList::Carry)), "0|0|1.000000;1|1|1.000000;0|0|1.000000;");
    EXPECT_EQ(Text(lists.SaveText(EList::Compare)), "1|1|1.000000;0|0|1.000000;");
    EXPECT_EQ(Text(lists.SaveText(EList::Hide)), "1|0|0.400000;1|0|0.400000;0|0|0.000000;0|0|0.000000;1|0|0.400000;");
    EXPECT_EQ(Text(IxtlacoyaLists().SaveText(EList::Hide)), "");

    // The saved text holds no names, so records are matched to entries by position. Reading it
    // back needs lists built from the same tables in the same order.
    IxtlacoyaLists restored = Filled();
    for (EList list : IxtlacoyaLists::kLists) {
        SCOPED_TRACE(IxtlacoyaLists::StateKey(list));
        ASSERT_TRUE(restored.RestoreText(list, lists.SaveText(list)));
        const auto& before = lists.List(list);
        const auto& after = restored.List(list);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].state, before[i].state) << i;
            EXPECT_EQ(after[i].done, before[i].done) << i;
            // Six decimals put the text at most half a unit of the last digit, 5e-7, away from the
            // value.
            EXPECT_NEAR(after[i].value, before[i].value, 5e-7) << i;
        }
        // Saving the restored list must give the same text, so repeated saving and loading does
        // not let the values drift.
        EXPECT_EQ(Text(restored.SaveText(list)), Text(lists.SaveText(list)));
    }
}

TEST(IxtlacoyaLists, RecordsAreReadUntilTheFirstBrokenOneAndTheRestKeepTheirValues)
{
    // Three hidden objects, each clear at alpha 0 before the reading.
    const struct {
        const char* text;
        const char* entries;
        bool whole;
    } cases[] = {
        {"", "00:0.00 00:0.00 00:0.00 ", true},
        {"1|1|0.25;", "11:0.25 00:0.00 00:0.00 ", true},
        {"1|1|1;0|1|0.5;1|0|0;0|0|1;1|1|1;", "11:1.00 01:0.50 10:0.00 ", true},
        // Only "0" reads clear; an empty value reads 0.
        {"x||0.5;1|1|;", "11:0.50 11:0.00 00:0.00 ", true},
        // Values are brought into [0, 1].
        {"1|0|-0.5;1|0|7;1|0|-0;", "10:0.00 10:1.00 10:0.00 ", true},
        {"1|0|2e0;1|0|.5;", "10:1.00 10:0.50 00:0.00 ", true},
        // A missing "|" or ";", or separators out of order.
        {"1|1|0.25;1|1;1|1|1;", "11:0.25 00:0.00 00:0.00 ", false},
        {"1|1|0.25;1|1|0.5", "11:0.25 00:0.00 00:0.00 ", false},
        {"1;1|1|0.5;", "00:0.00 00:0.00 00:0.00 ", false},
        {"1|1;0.5|;", "00:0.00 00:0.00 00:0.00 ", false},
        {"1|1|0.5|1;", "00:0.00 00:0.00 00:0.00 ", false},
        {";1|1|0.5;", "00:0.00 00:0.00 00:0.00 ", false},
        // Values that are not finite numbers.
        {"1|1|0.5;1|1|nan;1|1|1;", "11:0.50 00:0.00 00:0.00 ", false},
        {"1|1|inf;", "00:0.00 00:0.00 00:0.00 ", false},
        {"1|1|-inf;", "00:0.00 00:0.00 00:0.00 ", false},
        {"1|1|1e999;", "00:0.00 00:0.00 00:0.00 ", false},
        {"1|1|0.5x;", "00:0.00 00:0.00 00:0.00 ", false},
        {"1|1| 0.5;", "00:0.00 00:0.00 00:0.00 ", false},
        {"1|1|+0.5;", "00:0.00 00:0.00 00:0.00 ", false},
        {"garbage", "00:0.00 00:0.00 00:0.00 ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IxtlacoyaLists lists = HideOnly(3);
        // The result tells whether reading met no broken record, not whether the counts agree: an
        // empty text and five records for three entries both return true.
        EXPECT_EQ(lists.RestoreText(EList::Hide, c.text), c.whole);
        // Records before a broken one stay applied, while the broken one changes nothing, not even
        // its readable flags: in "1|1|0.5;1|1|nan;1|1|1;" the first entry becomes 11:0.50 and the
        // other two stay 00:0.00, though the last record is well formed.
        EXPECT_EQ(Describe(lists.List(EList::Hide)), c.entries);
    }
}

}  // namespace
