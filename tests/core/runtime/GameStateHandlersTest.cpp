// What registered handlers see of the game state on the running platform,
// as one table: who is told of a change, how reads pass through them, "++"
// in the name and in the value, the pause question and the pump's hold,
// registration before the table exists, and the order of the end.

#include "core/runtime/GameStateHandler.h"
#include "tests/support/PlatformFixture.h"

#include <string>
#include <vector>

namespace {

// Script for one TTracingHandler. With the defaults it logs changes, lets reads pass unaltered and
// answers no to the pause question.
struct THandlerPlan {
    const char* tag;
    bool consumes = false;          // answers true when told of a change
    const char* appends = nullptr;  // rewrites every read by appending this
    int holds = 0;                  // answers the pause question true this often
};

// The one action of a case. Which fields count depends on kind, and the defaults allow a step such
// as {TStep::Pump} to name nothing else.
struct TStep {
    enum Kind { SetAndRead, AskPause, Pump, EndPlatform } kind;
    const char* name = nullptr;  // set (SetAndRead); null: nothing set
    const char* value = nullptr;
    const char* read = nullptr;  // read afterwards (SetAndRead); null: nothing read
    bool quit = false;           // Pump: a close and a quit message wait
};

// Without a third argument nothing is read back, and the trace holds only what the handlers were
// told.
TStep Set(const char* name, const char* value, const char* read = nullptr)
{
    return {TStep::SetAndRead, name, value, read};
}
TStep Read(const char* name) { return {TStep::SetAndRead, nullptr, nullptr, name}; }

struct TEdgeCase {
    const char* name;
    std::vector<THandlerPlan> handlers;
    std::vector<std::pair<const char*, const char*>> preset;  // set before the trace starts
    TStep step;
    // The handlers' calls in order, then the step's outcome.
    std::vector<std::string> trace;
    bool registeredEarly = false;  // the handlers come before the game state exists
};

// GoogleTest picks this up by argument-dependent look-up and prints the case name in place of the
// raw bytes.
void PrintTo(const TEdgeCase& c, std::ostream* out) { *out << c.name; }

// Appends one line, tag first, for a call it receives. It writes to the test's trace by reference,
// even from its destructor, so the trace must outlive the handler.
class TTracingHandler : public TGameStateHandler {
public:
    TTracingHandler(std::vector<std::string>& trace, const THandlerPlan& plan)
        : mTrace(trace), mPlan(plan), mHolds(plan.holds)
    {}
    ~TTracingHandler() override { Note("deleted"); }

    bool SetState(const char* name, const char* value) override
    {
        Note(std::string("set ") + name + "=" + value);
        // True keeps the change from the handlers after this one; the value is stored even so.
        return mPlan.consumes;
    }
    const char* GetState(const char* name, const char* value) override
    {
        // A handler that rewrites nothing stays silent, so the expected traces carry "get" lines
        // only for those with a suffix.
        if (!mPlan.appends)
            return value;
        Note(std::string("get ") + name + "=" + value);
        // Kept in a member because the caller uses the pointer after the return; the next
        // rewritten read replaces the text.
        mText = std::string(value) + mPlan.appends;
        return mText.c_str();
    }
    bool QueryPauseGame() override
    {
        Note("pause?");
        // Counts down per question: holds = 2 answers true, true, then false.
        return mHolds-- > 0;
    }
    void Shutdown() override
    {
        Note("shutdown");
        TGameStateHandler::Shutdown();
    }

private:
    void Note(const std::string& what) { mTrace.push_back(std::string(mPlan.tag) + " " + what); }

    std::vector<std::string>& mTrace;
    THandlerPlan mPlan;
    int mHolds;
    std::string mText;
};

// Stands before kCases because that table copies it while being initialised, and initialisation
// within a file runs from top to bottom.
const THandlerPlan kPlain{"h"};

// A row gives the handlers in order of registration, the preset, the step and the full trace. For
// example, with level 41 and a handler that appends "0", the increment reads "410" and so tells
// the handlers 411. Row names become test names: they must be unique and hold only letters, digits
// or underscores.
const std::vector<TEdgeCase> kCases = {
    {"ChangesGoOnUntilTheFirstConsumerAndAreStoredAllTheSame",
     {{"a"}, {"b", true}, {"c", true}},
     {},
     Set("score", "12", "score"),
     {"a set score=12", "b set score=12", "score reads 12"}},
    {"HandlersAreToldTheStoredValueAndALaterRewriteGetsTheEarlierOne",
     {{"a", false, "+a"}, {"b", false, "+b"}},
     {},
     Set("title", "plain", "title"),
     {"a set title=plain", "b set title=plain", "a get title=plain", "b get title=plain+a", "title reads plain+a+b"}},
    {"IncrementInTheNameOfAnUnsetName", {kPlain}, {}, Set("++level", "", "level"), {"h set level=1", "level reads 1"}},
    {"IncrementInTheValue",
     {kPlain},
     {{"level", "41"}},
     Set("level", "++", "level"),
     {"h set level=42", "level reads 42"}},
    {"IncrementInTheNameIgnoresTheGivenValue", {kPlain}, {{"level", "41"}}, Set("++level", "7"), {"h set level=42"}},
    {"IncrementInTheValueIgnoresTheNumberAfterIt",
     {kPlain},
     {{"level", "41"}},
     Set("level", "++7"),
     {"h set level=42"}},
    {"IncrementOfTextCountsFromZero", {kPlain}, {{"level", "abc"}}, Set("++level", ""), {"h set level=1"}},
    {"IncrementWrapsAtTheLargestInt",
     {kPlain},
     {{"level", "2147483647"}},
     Set("level", "++"),
     {"h set level=-2147483648"}},
    {"OnePlusIsAPlainValue", {kPlain}, {{"level", "7"}}, Set("level", "+1"), {"h set level=+1"}},
    {"TheIncrementReadsThroughTheHandlers",
     {{"h", false, "0"}},
     {{"level", "41"}},
     Set("level", "++"),
     {"h get level=41", "h set level=411"}},
    {"NothingIsStoredUnderTheIncrementName", {kPlain}, {{"++level", ""}}, Read("++level"), {"++level reads "}},
    {"ThePauseQuestionStopsAtTheFirstYes",
     {{"a"}, {"b", false, nullptr, 1}, {"c", false, nullptr, 1}},
     {},
     {TStep::AskPause},
     {"a pause?", "b pause?", "pause true"}},
    {"ThePauseQuestionWithoutHandlersIsNo", {}, {}, {TStep::AskPause}, {"pause false"}},
    {"AHoldLastsUntilTheHandlerSaysNo",
     {{"p", false, nullptr, 2}},
     {},
     {TStep::Pump},
     {"p pause?", "p pause?", "p pause?", "Idle after 2 sleeps"}},
    {"AQuitEndsAHoldAndOtherMessagesAreDispatchedOneAtATime",
     {{"p", false, nullptr, 1000}},
     {},
     {TStep::Pump, nullptr, nullptr, nullptr, true},
     {"p pause?", "p pause?", "Quit after 2 sleeps"}},
    {"AHandlerRegisteredBeforeTheTableExistsIsTold", {{"early"}}, {}, Set("x", "1"), {"early set x=1"}, true},
    {"AtTheEndEachIsShutDownThenDeletedInTurn",
     {{"a"}, {"b"}},
     {},
     {TStep::EndPlatform},
     {"a shutdown", "a deleted", "b shutdown", "b deleted"}},
};

class GameStateHandlers : public PlatformFixture, public ::testing::WithParamInterface<TEdgeCase> {
protected:
    void AddHandlers(const TEdgeCase& c)
    {
        // Nothing is deleted here: the handlers pass to the game state, and the EndPlatform case
        // expects it to delete them.
        for (const THandlerPlan& plan : c.handlers)
            TGameState::AddHandler(new TTracingHandler(trace, plan));
    }

    // Shared by all handlers of a case, so its lines show the order of calls between them.
    std::vector<std::string> trace;
};

TEST_P(GameStateHandlers, Trace)
{
    const TEdgeCase& c = GetParam();
    if (c.registeredEarly) {
        // Were the game state there already, the case would no longer test early registration.
        ASSERT_EQ(TGameState::GetInstance(), nullptr);
        AddHandlers(c);
    }
    Start();
    if (!c.registeredEarly)
        AddHandlers(c);
    TGameState& state = *TGameState::GetInstance();
    for (auto [name, value] : c.preset)
        state.SetState(name, value);
    // The preset goes through SetState too, so the handlers have logged it; only the step's own
    // lines may remain.
    trace.clear();

    const TStep& step = c.step;
    switch (step.kind) {
    case TStep::SetAndRead:
        if (step.name)
            state.SetState(step.name, step.value);
        // The argument is evaluated before the append, so "get" lines from the handlers land ahead
        // of the outcome. The pause case relies on the same order.
        if (step.read)
            trace.push_back(std::string(step.read) + " reads " + state.GetState(step.read).CStr());
        break;
    case TStep::AskPause:
        trace.push_back(state.QueryPauseGame() ? "pause true" : "pause false");
        break;
    case TStep::Pump: {
        // One waiting message is taken per round of the hold: the close first, then the quit,
        // which gives two questions and two sleeps. The handler would hold for 1000, so it is the
        // quit that ends it.
        if (step.quit) {
            Post(WM_CLOSE);
            windows.PostQuitMessage(0);
        }
        // The count may not start at zero, so only the difference across Next is reported.
        const unsigned sleeps = host.Clock().SleepCount();
        const TPlatformEvent event = Next();
        const char* type = event.type == TPlatformEvent::Quit   ? "Quit"
                           : event.type == TPlatformEvent::Idle ? "Idle"
                                                                : "another event";
        trace.push_back(std::string(type) + " after " + std::to_string(host.Clock().SleepCount() - sleeps) + " sleeps");
        break;
    }
    case TStep::EndPlatform:
        // Ends the game state with the platform; the reference taken above is invalid from here
        // on, and only the trace is used afterwards.
        platform.reset();
        break;
    }
    EXPECT_EQ(trace, c.trace);
}

// ValuesIn takes the rows while tests are being registered, and the lambda replaces the default
// numbering with the row's name.
INSTANTIATE_TEST_SUITE_P(EdgeCases, GameStateHandlers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TEdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
