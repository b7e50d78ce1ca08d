#pragma once
// A player of the whole game that follows no script of the story: from any
// game it is given it finishes what the screen in front of it asks (the
// hunt by the scene solver, a puzzle by its player, carried things tried on
// the places and the open boxes of the scene, ways into other screens
// taken, words closed) and, when nothing is left there, travels by the maps
// to a place it has not yet found idle since the game last moved on. It
// plays until a goal (the end screen, or a progress key set), or fails
// naming the game's state, the screen and what it found nothing to do with.
//
// Seeded, it plays in other orders: at each arrival a coin says whether the
// hunt comes before the scene's puzzles, things and ways or after them, and
// the maps' places are tried in a shuffled order. Given tasks to leave for
// last (a screen's hunt, its puzzle, a way of it, or a carried thing used
// there), it puts them off while anything else on the maps' places leads
// on: only once nothing else does are they taken up, and they are put off
// again as soon as the game moves on. It may also walk away at
// the moments of play (see WalkthroughDriver::EMoment): by the map to
// another place and back, by the menu and "Resume", or by the window's
// close and a new start; then it checks that nothing found was lost and
// that what was carried is carried again by the end of play, and plays on
// from where the game put it. It may play with the help box too (see
// THelpPlay): turn help off and on again by the box's tick, and press the
// Hint wherever it shows the help again.
//
// Whenever a text of the claims table shows (see ShownClaims), its claim
// must hold: a claim false fails the run, naming the order, the text's
// label, its condition and the state. A map's card, a list's board and a
// screen's line are checked as they show; words in a box are told once
// read, so their claim is checked as they close, in the state the close
// leaves (words that opened by themselves set their own key then), and
// words still open as play ends are read then. Words a close of the game
// took away unread are checked when they show again after the Resume, and
// words that went by themselves as they went. The card of every place of a
// map is read at each visit of the map. A text that sends the player to a place is followed
// there, once a label, after its words are closed: the place must be
// reached and react to a click (lead on, or say something). Each run tells
// the rows whose texts it saw ("shown LABEL").

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/assets/support/ShownClaims.h"
#include "tests/assets/support/WalkthroughDriver.h"

enum class EWalkAway { None, ByTheMap, ByTheMenu, ByClosing };
// The way's name ("ByClosing"), as the orders that walk away so are named;
// "" for none.
const char* WalkAwayName(EWalkAway way);

// How a run walks away: at the moments whose name falls into its share
// (residue of every), the first time each is met, the way it names.
struct TWalkAways {
    EWalkAway way = EWalkAway::None;
    uint32_t every = 1;
    uint32_t residue = 0;
};

// How a run plays with the help box: the tick of the first one that opens
// by itself turns help off; the Hint is pressed once in each state of play
// at each screen where no hunt runs, which shows the help again whether it
// is on or off; the tick of the box the Hint brings that many times turns
// help on again (0: never).
struct THelpPlay {
    bool offAtTheFirstBox = false;
    bool pressTheHint = false;
    int onAgainAtHintBox = 0;
};

// What a run ends at: the progress key set to "1", or at the latest the
// end screen clicked back to the main menu.
struct TPlayGoal {
    std::string key;
};

// The tasks a run may leave for last, by what they are on which screen:
// "hunt 10001" (the scene's list), "puzzle 20002", "way safe of 10001" (a
// place that leads to another screen), "keyring on 10002" (a carried thing
// tried on the scene's places and boxes: a hand-over, or a way that needs
// it).
std::string HuntTask(int32_t screen);
std::string PuzzleTask(int32_t screen);
std::string WayTask(const std::string& place, int32_t screen);
std::string UseTask(const std::string& thing, int32_t screen);

class StoryFreePlayer : public WalkthroughDriver {
protected:
    // Thrown once the player has walked away in the middle of a step: what
    // the step was doing no longer holds, and play goes on from the screen
    // the game shows.
    struct TWalkedAway {};
    using TWhileClosed = std::function<bool()>;

    // What the player remembers of the words it met: the texts outside
    // boxes checked in the state they showed in, the words in boxes held
    // back until read, those to follow and followed. A player that plays a stretch again from a game kept
    // remembers what it did when the game was kept.
    struct TWordsInABox {
        TShownClaim words;
        // The titles of the map's cards as the box opened.
        std::vector<std::string> cardTitles;
    };
    struct TWordsMemory {
        std::set<std::string> checked;
        std::vector<TWordsInABox> untilRead;
        const TClaim* toFollow = nullptr;
        std::set<std::string> followed;
        // Words whose place the maps did not lead to at once (its screen
        // led on by itself into a puzzle, or the map's place said what it
        // waits for): followed once play comes to the place's screen, and a
        // silent place if it never does.
        std::vector<const TClaim*> waiting;
        std::set<std::string> waited;
    };

    // Plays from the game the driver stands in until the goal; a failure of
    // the test (a line beginning "dead end") when it gets stuck. Given
    // tasks to leave for last, it leaves them for last, and says so of each
    // ("left for last: TASK" once it took the task up with nothing else
    // left, "put off to the end: TASK" when the goal came without it, "task
    // never met: TASK" when play never came to it).
    void PlayTo(const TPlayGoal& goal, uint32_t seed, const TWalkAways& walkAways = {},
                const std::vector<std::string>& lastTasks = {});

    // How the run plays with the help box, from now.
    void PlayWithTheHelp(const THelpPlay& help) { mHelpPlay = help; }
    // Presses the Hint where it shows the help again (no hunt runs on the
    // screen, its meter full); false where it would not.
    bool PressTheHintForHelp();
    // Clicks the tick of the help box on top, which turns help off or on;
    // false when no help box is on top.
    bool TickTheHelpBox();
    // How many help boxes the player has met, each before it closed.
    int HelpBoxesMet() const { return mHelpBoxesMet; }
    // Forgets which rows' texts showed, for a text to count as shown only
    // once it shows again.
    void ForgetTheRowsShown() { mClaimsShown.clear(); }

    // The part of the story the game is in, named for the line "task PART
    // TASK" printed for each task whose step led on (a find, a puzzle
    // solved, a way taken, a thing that fitted); the part before the step.
    virtual std::string StoryPart() { return "game"; }

    // How many times the run walked away, and in which ways.
    int WalkedAway() const { return mWalkedAway; }
    // Whether the text of the claims table's row showed in play.
    bool Showed(const std::string& label) const { return mClaimsShown.contains(label); }

    // Called before a step that may change the game, of the task it belongs
    // to (a carried thing tried on a place, a puzzle played); the step's
    // task is StepTask() until it ends.
    virtual void BeforeChangingStep(const std::string& /*task*/) {}
    const std::string& StepTask() const { return mStepTask; }
    // Called once a step of the task led on.
    virtual void TaskLedOn(const std::string& /*task*/) {}
    // Called at each turn of play, whether the goal is reached: true ends
    // play. A player that plays on past the goal, or ends before it,
    // overrides it.
    virtual bool PlayIsOver(bool goalReached) { return goalReached; }
    // Play begins afresh from the game shown: the order seeded again, the
    // turns counted from none, the words remembered as given.
    void PlayAfresh(const TWordsMemory& words);
    const TWordsMemory& Words() const { return mWords; }
    // The progress keys the saved game holds, with their values now.
    static std::map<std::string, std::string> ProgressKeys();
    // A failure naming the screen, the keys that differ from a new game's,
    // what is carried and what was tried.
    void DeadEnd(const std::string& why);
    // Said with a dead end, of what led to it.
    void SetPlayContext(const std::string& context) { mPlayContext = context; }

    // Whether the way of walking away is open now: a close always, the
    // menu and the map with no words over the screen, the map from a
    // location's own button.
    bool CanWalk(EWalkAway way);
    // Walks away in the way (see Walk); then checks that every scenario's
    // finds are still there; false when the way is not open now, or the
    // player did not come back (see CloseAndResume).
    bool WalkAwayKeepingFinds(EWalkAway way, const std::string& moment, const TWhileClosed& whileClosed = {});
    // The game closed as the window's close box closes it (unless it has
    // ended) and started again up to the Resume. What is given runs while
    // no game runs; the game is not started again when it says false.
    bool CloseAndResume(const TWhileClosed& whileClosed = {});
    // Puts back what is in hand with a click on the inventory bar.
    void PutDownTheHeldThing();

    // Forgets the gone things that are carried again.
    void NoteThingsBack();
    // Walks away here when the moment falls into the run's share; then
    // checks that every scenario's finds are still there, and notes what
    // carried thing is gone.
    void AtMoment(EMoment moment, const std::string& what) override;
    // Ticks the help box on top where the run's help play says so.
    void PlayTheHelpBox();
    // Checks the claims of the texts on screen, those of words in a box
    // once they close.
    void CheckShownClaims();
    // The row's text shown within the time (other words before it read
    // on the way), its claim checked as play checks it: its words read,
    // and the place they send the player to followed; false when the text
    // never showed.
    bool CheckTheRowShown(const std::string& label, uint32_t budgetMs = 5000);
    // The map the screen's place lies on opened (the cards of its places
    // read), the point of that place; empty when the maps do not show it
    // from here.
    std::optional<TPoint> MapPointOf(int32_t screen);
    void WordsRead() override;
    // Fails each claim held back for the read whose words are no longer
    // shown and that is false now.
    void CheckClaimsOfWordsGone(const std::vector<TShownClaim>& shown);
    // The rows whose texts show in the boxes over the screen.
    std::vector<TShownClaim> ShownInBoxes();
    // Closes the boxes over the screen while words in them wait to be read.
    void ReadTheWordsLeftOpen();
    // The progress keys and the things carried, as they are now.
    TClaimState NowState();

private:
    // The turns of play until the goal, a dead end or a failure.
    void PlayOn(const TPlayGoal& goal);
    // One thing done on the screen; false when it offers nothing more.
    bool StepOnScreen();
    bool SolveThePuzzle();
    // Looks on once, before leaving, for the screen to lead on by itself
    // or hand something over (longer where there is no map to leave by);
    // false when it was waited for already.
    bool AwaitLeadingOn();
    bool PickOne(bool withSomethingInHand);
    bool TryACarriedThing();
    bool TakeAWay();
    // By the map to a place not found idle; false when none is left.
    bool TravelOn();
    // True when the step belongs to a task left for last and those are not
    // yet due.
    bool PutOff(const std::string& task);
    // With nothing else left, the tasks left for last become due and the
    // player looks everywhere afresh; false when they were due already.
    bool TakeUpTheLastTasks();
    void LedOn(const std::string& task);
    // Opens the travel map over the screen, unless a map shows; its cards
    // read once it opens.
    bool OpenTheMap();
    // The chapter map or the travel map shown, as a screen or over one.
    bool OnAMap();
    // The screens the map shown now offers, each with the point a click
    // takes it at, in the order's shuffle; the cards of all read first at
    // each visit of a map.
    std::vector<std::pair<int32_t, TPoint>> MapPlaces();
    // In the table's order; with every card, also the places whose card
    // shows though a click there leads nowhere now.
    std::vector<std::pair<int32_t, TPoint>> PlacesOfTheMapShown(bool withEveryCard = false);
    // Points at each place of the map shown, checking the claims of its
    // card.
    void ReadTheMapCards();
    bool TryMapPlace(int32_t screen, const TPoint& point);

    bool GoalReached(const TPlayGoal& goal);
    // A click on the thing's slot of the inventory bar; false when it is
    // not in hand after it (a thing that is read, not used).
    bool TryTakingInHand(const std::string& name);
    // The progress of the game as the snapshot tells it.
    std::string Progress() const;
    // Whether the thing was tried on this screen since the game last moved
    // on.
    bool Tried(const std::string& what) const;
    // False when the thing was tried on this screen already since the game
    // last moved on; it counts as tried from now.
    bool FirstTry(const std::string& what);
    // A step taken, for the account of a dead end.
    void Note(const std::string& step);
    // At the end of play: the claims checked and the places followed, and
    // the rows whose texts showed.
    void TellTheClaims();

    // Goes where the words shown last sent the player and clicks the
    // place; false when no words wait to be followed.
    bool FollowTheWords();
    // By the maps to the screen; false when they do not lead there now
    // (mMapPlaceSpoke then tells whether the map's place said why).
    bool ReachScreen(int32_t screen);
    // Puts the words off until play comes to their place's screen; false
    // when they were put off once already.
    bool WaitForThePlace(const TClaim& claim);
    // Clicks the point; false when nothing came of it: no words, no change
    // of screen, nothing won.
    bool ClickForAReaction(const TPoint& point);
    // A failure naming the order, the text's label, the condition, the
    // things its words named and the state: the screen, the keys the
    // condition names, the keys set by play and what is carried.
    void ClaimFails(const TClaim& claim, const std::string& what, const std::string& named = "");
    std::string KeysSetByPlay() const;

    // Walks away in the way; false when the way is not open now.
    bool Walk(EWalkAway way, const TWhileClosed& whileClosed);
    bool WalkAwayByTheMap();
    bool WalkAwayByTheMenu();
    // Resumes the game from the main menu, onto whatever screen it names.
    bool ResumeFromTheMenu();

    // The help box as the run plays it: whether the first one turned help
    // off, and how many boxes the Hint brought.
    THelpPlay mHelpPlay;
    bool mHelpTurnedOff = false;
    bool mHintBoxDue = false;
    int mHintBoxes = 0;
    int mHelpBoxesMet = 0;

    uint32_t mSeed = 0;
    std::mt19937 mOrder;
    // Turns of play in all, and since the game last moved on, with its
    // progress then.
    int mTurns = 0;
    int mIdleTurns = 0;
    std::string mTurnProgress;
    TWalkAways mWalkAways;
    std::set<std::string> mMomentsMet;
    // Things carried before a walk and gone after it, with the moment,
    // until play gives them back.
    std::map<std::string, std::string> mGoneThings;
    // Things seen carried at the moments met on the way back from a walk.
    std::set<std::string> mCarriedOnTheWayBack;
    bool mWalking = false;
    int mWalkedAway = 0;

    // What was tried since the game last moved on, by what it was.
    std::string mProgress;
    // By screen: what was tried there, and the hunts that found nothing
    // at their last pick.
    std::set<std::pair<int32_t, std::string>> mTried;
    std::set<int32_t> mStuckHunts;
    std::set<int32_t> mIdleScreens;
    int32_t mArrivedAt = -2;
    std::vector<std::string> mSteps;
    bool mHuntFirst = true;
    std::string mStepTask;
    std::string mPlayContext;
    // Whether the cards of the map shown were read at this visit of it.
    bool mCardsRead = false;

    std::string mStoryPart;
    std::vector<std::string> mLastTasks;
    // Due once nothing else led on, until the game moves on.
    bool mLastTasksDue = false;
    std::set<std::string> mLastTasksPutOff;
    std::set<std::string> mLastTasksTakenUp;

    TShownClaims mShownClaims;
    bool mClaimsRead = false;
    // Each claim checked (by label and the state it was checked in), the
    // claims false while their words showed, checked again once read, and
    // the words to follow to their place once closed.
    TWordsMemory mWords;
    bool mMapPlaceSpoke = false;
    std::set<std::string> mClaimsFailed;
    // The rows whose texts showed, and how many claims were checked.
    std::set<std::string> mClaimsShown;
    size_t mClaimsCheckedCount = 0;
    int mPlacesFollowed = 0;
};
