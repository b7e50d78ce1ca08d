/*
 * Tests whether statistics may be posted, which handler is chosen, and how the exit statistics are
 * sent, all without a network or real waiting. Services() supplies a fake clock and a factory for
 * scripted requests; the code under test creates a request, starts it and polls it, sleeping on
 * the clock in between. What each request was asked to do ends up in the fixture's shared record,
 * which outlives the request itself. Permission depends on the "postmetrics" setting and on
 * postsettings.xml in the user folder, which may be fetched first.
 */
#include "core/settings/Config.h"
#include "core/settings/SettingsStatistics.h"
#include "host/system/FakeClock.h"
#include "tests/core/support/FileTestHost.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

// What one request was asked to do, and how it answers.
struct TRecordedRequest {
    std::string url;
    bool post = false;
    std::string outputFile;
    std::vector<std::string> fields;
    // Stays -1 until Start is called, so a request that was never started can be told apart.
    int startFlags = -1;
};

// Writes what it is told into a record owned by the test, held by reference, so the record must
// outlive the request.
class TScriptedRequest : public IHttpRequest {
public:
    TScriptedRequest(TRecordedRequest& record, int finalStatus, long responseCode, std::function<void()> onStart)
        : mRecord(record), mFinalStatus(finalStatus), mResponseCode(responseCode), mOnStart(std::move(onStart))
    {}
    void SetUrl(const TString& url, bool post, const TString& outputFile) override
    {
        mRecord.url = url.CStr();
        mRecord.post = post;
        mRecord.outputFile = outputFile.CStr();
    }
    void AddFormField(const TString& name, const TString& value) override
    {
        // Fields are appended in call order and never cleared here, so a test can check their
        // order but must reset the record between posts.
        mRecord.fields.push_back(std::string(name.CStr()) + "=" + value.CStr());
    }
    void Start(int flags) override
    {
        mRecord.startFlags = flags;
        // The hook stands in for the effect of a transfer, such as a downloaded file appearing,
        // and has finished before the first poll.
        if (mOnStart)
            mOnStart();
    }
    // Running for the first few polls, then the final status.
    int GetStatus() override { return ++mPolls < 3 ? Running : mFinalStatus; }
    // Reads the poll count without raising it: the code is 0 until the third GetStatus call, the
    // one that returns the final status.
    long GetResponseCode() override { return mPolls < 3 ? 0 : mResponseCode; }

private:
    TRecordedRequest& mRecord;
    int mFinalStatus;
    long mResponseCode;
    std::function<void()> mOnStart;
    int mPolls = 0;
};

class SettingsStatistics : public FileLayerTest {
protected:
    SettingsStatistics()
    {
        ClearConfig();
        clock.SetWallTime(1796904000);  // noon UTC on a fixed day
        const std::time_t now = clock.GetWallTime();
        std::tm local{};
        localtime_r(&now, &local);
        // Packs the local date into one number that sorts by date. tm_year counts from 1900 and
        // tm_mon from 0, so 100, 0 and 5 give 20000105. Local time matters because noon UTC can
        // already be the next day in some zones.
        today = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    }
    ~SettingsStatistics() override { ClearConfig(); }

    TStatisticsServices Services(int finalStatus, std::function<void()> onStart = nullptr, long responseCode = 200)
    {
        // The arguments are captured by value, but the fixture by pointer, so the result must not
        // be used after the fixture is gone. Every request made here shares the one record.
        return {clock, [this, finalStatus, onStart, responseCode] {
                    ++requestsMade;
                    return std::make_unique<TScriptedRequest>(record, finalStatus, responseCode, onStart);
                }};
    }

    void WritePostSettings(const std::string& until)
    {
        WriteBytes(UserFolder() + "/postsettings.xml", "<disablepostmetrics until=\"" + until + "\"/>");
    }

    TFakeClock clock;
    int today = 0;
    TRecordedRequest record;
    int requestsMade = 0;
};

TEST_F(SettingsStatistics, PostSettingsFileDecides)
{
    SetConfig("postmetrics", "1");
    EXPECT_TRUE(MayPostStatistics(false, Services(IHttpRequest::Done)));  // no file

    // The "-1" would forbid posting, but it sits on the wrong element and must be ignored.
    WriteBytes(UserFolder() + "/postsettings.xml", "<other until=\"-1\"/>");
    EXPECT_TRUE(MayPostStatistics(false, Services(IHttpRequest::Done)));

    WriteBytes(UserFolder() + "/postsettings.xml", "<disablepostmetrics/>");
    EXPECT_TRUE(MayPostStatistics(false, Services(IHttpRequest::Done)));

    // Here 0 never blocks and -1 always does. Any other value is a date that blocks while it lies
    // ahead: today's date already allows posting, tomorrow's does not.
    const std::pair<std::string, bool> cases[] = {
        {"0", true},
        {"-1", false},
        {std::to_string(today - 1), true},
        {std::to_string(today), true},
        {std::to_string(today + 1), false},
    };
    for (const auto& [until, allowed] : cases) {
        WritePostSettings(until);
        EXPECT_EQ(MayPostStatistics(false, Services(IHttpRequest::Done)), allowed) << until;
    }
    // With false as the first argument, the file on disk is judged as it stands and nothing is
    // fetched.
    EXPECT_EQ(requestsMade, 0);

    SetConfig("postmetrics", "0");
    WritePostSettings("0");
    // The setting alone refuses, before any fetch, although a fetch was asked for and the file
    // would allow posting.
    EXPECT_FALSE(MayPostStatistics(true, Services(IHttpRequest::Done)));
    EXPECT_EQ(requestsMade, 0);
}

TEST_F(SettingsStatistics, FetchedSettingsCanDisablePosting)
{
    SetConfig("postmetrics", "1");
    SetConfig("site", "stats.example.test");
    SetConfig("postsettingsparam", "?game=Tarnwick");
    // The hook writes the forbidding file during Start, as a real download would, so the refusal
    // proves that the file is read after the fetch.
    const auto services = Services(IHttpRequest::Done, [this] { WritePostSettings("-1"); });
    EXPECT_FALSE(MayPostStatistics(true, services));
    // The "?" comes from postsettingsparam itself; the address is simply joined together.
    EXPECT_EQ(record.url, "http://stats.example.test/servlet/postSettings?game=Tarnwick");
    EXPECT_FALSE(record.post);
    EXPECT_EQ(record.outputFile, "user:postsettings.xml");
    EXPECT_EQ(record.startFlags, 1);

    // A failed fetch leaves the old file in force.
    WritePostSettings("0");
    EXPECT_TRUE(MayPostStatistics(true, Services(IHttpRequest::Failed)));
}

TEST_F(SettingsStatistics, ExitStatisticsArePostedAndThenDeleted)
{
    SetConfig("site", "stats.example.test");
    SetConfig("qzgamehandle", "tarnwick");
    SetConfig("version", "1.2.3.4");
    SetConfig("postmetricsid", "ABCDEFGHIJKLMNOP");
    // 70003 bytes exceed 65536, and the "end" would be missing if the data were cut at that size.
    const std::string metrics = std::string(70000, 'm') + "end";  // more than 64 KiB: sent whole
    WriteBytes(UserFolder() + "/metrics.txt", metrics);

    PostExitStatistics(Services(IHttpRequest::Failed));
    // The metrics file is the sole copy, so a failed transfer must leave it for a later attempt.
    EXPECT_TRUE(Exists(UserFolder() + "/metrics.txt"));
    // A transfer that completed with the server's refusal sent nothing home.
    PostExitStatistics(Services(IHttpRequest::Done, nullptr, 500));
    EXPECT_TRUE(Exists(UserFolder() + "/metrics.txt"));

    // The two attempts above added their fields to the same record, which would break the exact
    // comparison below.
    record = {};
    PostExitStatistics(Services(IHttpRequest::Done));
    EXPECT_EQ(record.url, "http://stats.example.test/servlet/exitStats");
    EXPECT_TRUE(record.post);
    EXPECT_EQ(record.fields,
              (std::vector<std::string>{"game=tarnwick", "game_version=1.2.3.4", "game_variant=windows",
                                        "portalname=", "guid=ABCDEFGHIJKLMNOP", "game_data=" + metrics}));
    EXPECT_FALSE(Exists(UserFolder() + "/metrics.txt"));

    // Nothing to send: no request at all.
    requestsMade = 0;
    // The successful post deleted the file, so this call finds none; the next one finds an empty
    // file. Neither may create a request.
    PostExitStatistics(Services(IHttpRequest::Done));
    WriteBytes(UserFolder() + "/metrics.txt", "");
    PostExitStatistics(Services(IHttpRequest::Done));
    EXPECT_EQ(requestsMade, 0);
}

TEST_F(SettingsStatistics, ARequestThatNeverEndsIsGivenUp)
{
    WriteBytes(UserFolder() + "/metrics.txt", "data");
    PostExitStatistics(Services(IHttpRequest::Running));
    EXPECT_TRUE(Exists(UserFolder() + "/metrics.txt"));
    // The wait runs on the fake clock in steps of 50 ms, so giving up may overshoot the deadline
    // by one step at most.
    EXPECT_GE(clock.SleptTotal(), kStatisticsRequestDeadlineMs);
    EXPECT_LE(clock.SleptTotal(), kStatisticsRequestDeadlineMs + 50);
    EXPECT_EQ(clock.LastSleep(), 50u);

    SetConfig("postmetrics", "1");
    // The settings fetch is given up as well, and with no postsettings.xml on disk posting stays
    // allowed.
    EXPECT_TRUE(MayPostStatistics(true, Services(IHttpRequest::Running)));
}

TEST_F(SettingsStatistics, HandlerChoice)
{
    const auto services = Services(IHttpRequest::Done);
    EXPECT_EQ(ChooseStatisticsHandler(services), TStatisticsHandlerKind::None);
    SetConfig("postmetrics", "1");
    EXPECT_EQ(ChooseStatisticsHandler(services), TStatisticsHandlerKind::PostMetrics);
    WritePostSettings("-1");
    EXPECT_EQ(ChooseStatisticsHandler(services), TStatisticsHandlerKind::None);
    SetConfig("brinkwatch", "1");
    // This handler wins even while the file still forbids posting.
    EXPECT_EQ(ChooseStatisticsHandler(services), TStatisticsHandlerKind::Brinkwatch);
    EXPECT_EQ(requestsMade, 0);
}

TEST_F(SettingsStatistics, TheStandInClientFailsAtOnce)
{
    WriteBytes(UserFolder() + "/metrics.txt", "data");
    PostExitStatistics({clock, CreateUnavailableHttpRequest});
    EXPECT_TRUE(Exists(UserFolder() + "/metrics.txt"));
    // The failure shows at the first poll, so the caller never sleeps, and the metrics file is
    // kept.
    EXPECT_EQ(clock.SleepCount(), 0u);
}

}  // namespace
