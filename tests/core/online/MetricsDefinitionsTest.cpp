// The definition language the game sends through game-state names: which
// names it takes, when each kind of block is reported, and the error records.

#include "tests/core/online/support/MetricsFixture.h"

#include <algorithm>

namespace {

using TLines = std::vector<std::string>;

// Adds to the metrics fixture a view of the records without system information, and a way to plant
// play time from before the session.
class MetricsDefinitions : public MetricsFixture {
protected:
    // The records so far, the system information of an ended session left out.
    TLines Written()
    {
        TLines records = Records();
        records.erase(
            std::remove_if(records.begin(), records.end(), [](const std::string& r) { return r.rfind("Dx", 0) == 0; }),
            records.end());
        return records;
    }
    // Writes the time file as four bytes, lowest first: 125 minutes is 7500000 ms, stored as E0 70
    // 72 00. It must come before StartSession.
    void EarlierPlay(uint32_t ms)
    {
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(ms >> shift);
        WriteBytes(TimePath(), bytes);
    }
};

TEST_F(MetricsDefinitions, NamesOfAnOpenBlockAreTakenAndTheEndClosesIt)
{
    StartSession();
    // Set returns whether the name was taken as part of a definition. At the top an ordinary name
    // is not.
    EXPECT_FALSE(Set("level", "1"));
    EXPECT_FALSE(Set("end-level", "1"));  // an end at the top is an ordinary name
    EXPECT_TRUE(Set("begin-session", "S"));
    // Inside a block even "begin-status" is just content and opens no second block.
    for (const char* name : {"level", "begin-status", "anything", "add-state"})
        EXPECT_TRUE(Set(name, "x")) << name;
    // The name after "end-" need not match the block's name.
    EXPECT_TRUE(Set("end-whatever", ""));
    EXPECT_FALSE(Set("level", "2"));
    // An empty name is taken and recorded nowhere.
    EXPECT_TRUE(Set("", "7"));
    EXPECT_EQ(handler->Recorder().FindValue(""), nullptr);
}

TEST_F(MetricsDefinitions, AStatusBlockIsWrittenOnceAtItsEndWithTheValuesOfThatMoment)
{
    StartSession();
    Set("level", "1");
    Set("begin-status", "Level");
    Set("add-state", "level");
    Set("add-value", "a,b");
    EXPECT_TRUE(Lines().empty());
    // The values are read here, so level is still 1; the change to 2 comes too late for the
    // record.
    Set("end-Level", "");
    Set("level", "2");
    EXPECT_EQ(Written(), (TLines{"Level,1,\"a,b\""}));
    // The end of the session must not write the status block a second time.
    EndSession();
    EXPECT_EQ(Written(), (TLines{"Level,1,\"a,b\""}));
}

TEST_F(MetricsDefinitions, SessionBlocksOfOneNameMergeAndAreWrittenAtShutdownInNameOrder)
{
    StartSession();
    // Defined out of order on purpose. The two Alpha blocks become one record with their fields in
    // order of definition, and level is read at shutdown, hence 9.
    Define("begin-session", "Zeta", {{"add-value", "z"}});
    Define("begin-session", "Alpha", {{"add-value", "1"}});
    Define("begin-session", "Alpha", {{"add-state", "level"}});
    Define("begin-session", "Empty", {});
    Set("level", "9");
    EXPECT_TRUE(Written().empty());
    EndSession();
    EXPECT_EQ(Written(), (TLines{"Alpha,1,9", "Empty", "Zeta,\"z\""}));
}

TEST_F(MetricsDefinitions, ABadElapsedTimeIsAnErrorRecordAndItsAddsGoNowhere)
{
    StartSession();
    for (const char* name : {"begin-elapsed-0", "begin-elapsed-x", "begin-elapsed", "begin-elapsed-99999999999"}) {
        Define(name, "Bad", {{"add-value", "lost"}});
        // The whole block, its add-value included, was swallowed up to its end, so level is an
        // ordinary name again.
        EXPECT_FALSE(Set("level", "1")) << name;  // back at the top
    }
    EXPECT_EQ(Written(), (TLines{
                             "TBrinkwatchHandlerError,\"Incorrect time value in: begin-elapsed-0\"",
                             "TBrinkwatchHandlerError,\"Incorrect time value in: begin-elapsed-x\"",
                             "TBrinkwatchHandlerError,\"Incorrect time value in: begin-elapsed\"",
                             "TBrinkwatchHandlerError,\"Incorrect time value in: begin-elapsed-99999999999\"",
                         }));
    // Long enough for any small elapsed time to come due; still only the four error records exist.
    At(100 * 60000);
    EndSession();
    EXPECT_EQ(Written().size(), 4u);
}

TEST_F(MetricsDefinitions, ElapsedBlocksOfEarlierSessionsAreSkippedAndLaterOnesWrittenWhenDue)
{
    // With 125 minutes already played, the 120 mark has passed and is skipped, 126 is due one
    // minute into this session and 130 after five.
    EarlierPlay(125 * 60000);
    StartSession();
    Define("begin-elapsed-120", "Old", {{"add-value", "old"}});
    Define("begin-elapsed-130", "Play130", {{"add-value", "x"}});
    Define("begin-elapsed-126", "Play126", {{"add-timer", "level"}});
    // One millisecond before the 130 mark. Due blocks are written from QueryPauseGame, so each
    // change of the clock is followed by a query. The level timer never ran and gives 0.
    At(5 * 60000 - 1);
    handler->QueryPauseGame();
    EXPECT_EQ(Written(), (TLines{"Play126,0"}));
    At(5 * 60000);
    handler->QueryPauseGame();
    EXPECT_EQ(Written(), (TLines{"Play126,0", "Play130,\"x\""}));
    EndSession();
    EXPECT_EQ(Written().size(), 2u);
}

TEST_F(MetricsDefinitions, NothingIsWrittenBeforeAFolderCame)
{
    // Created directly instead of through StartSession, so that no user folder is set yet.
    handler = TBrinkwatchHandler::Create(Services());
    // A status block that ends before the folder is known is lost, while an elapsed block is kept
    // until a query can write it.
    Define("begin-status", "Early", {{"add-value", "x"}});
    Define("begin-elapsed-1", "Due", {{"add-value", "y"}});
    At(2 * 60000);
    handler->QueryPauseGame();  // not recording yet
    Set("userdatadir", UserFolder().c_str());
    // Setting the folder writes nothing by itself; the next query does.
    EXPECT_TRUE(Written().empty());
    handler->QueryPauseGame();
    EXPECT_EQ(Written(), (TLines{"Due,\"y\""}));
}

TEST_F(MetricsDefinitions, AnElapsedBlockDueWhileDefinedWaitsForItsEnd)
{
    StartSession();
    // The one-minute mark is already past when the block opens, yet its record must hold both
    // values.
    At(3 * 60000);
    Set("begin-elapsed-1", "Late");
    Set("add-value", "a");
    Set("add-value", "b");
    EXPECT_TRUE(Written().empty());
    Set("end-Late", "");
    handler->QueryPauseGame();
    EXPECT_EQ(Written(), (TLines{"Late,\"a\",\"b\""}));
}

}  // namespace
