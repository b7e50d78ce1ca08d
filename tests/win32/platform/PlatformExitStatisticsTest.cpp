// The statistics sent at shutdown: only when posting is allowed, only once
// the window is gone, never holding up the exit when the server does not
// answer, and the collected file kept unless the post went through; the data
// folder held by this copy until the last of them.

#include "core/base/Log.h"
#include "host/system/FakeSingleInstance.h"
#include "tests/support/FileContents.h"
#include "tests/support/PlatformFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct TRequestLog {
    struct TEntry {
        std::string url;
        bool post = false;
        bool windowAlive = false;
    };
    std::vector<TEntry> started;
    int status = IHttpRequest::Failed;
};

class TRecordingRequest : public IHttpRequest {
public:
    TRecordingRequest(TRequestLog& log, std::function<bool()> windowAlive)
        : mLog(log), mWindowAlive(std::move(windowAlive))
    {}
    void SetUrl(const TString& url, bool post, const TString&) override
    {
        mEntry.url = url.CStr();
        mEntry.post = post;
    }
    void AddFormField(const TString&, const TString&) override {}
    void Start(int) override
    {
        mEntry.windowAlive = mWindowAlive();
        mLog.started.push_back(mEntry);
    }
    int GetStatus() override { return mLog.status; }
    long GetResponseCode() override { return mLog.status == Done ? 200 : 0; }

private:
    TRequestLog& mLog;
    std::function<bool()> mWindowAlive;
    TRequestLog::TEntry mEntry;
};

class ExitStatistics : public PlatformFixture {
protected:
    void SetUp() override
    {
        http = [this] {
            return std::make_unique<TRecordingRequest>(requests, [this] { return windows.IsWindow(main); });
        };
    }
    // Without the run function the player's folder is the program's own.
    std::string MetricsFile() const { return host.Root() + "/program/metrics.txt"; }
    void WriteMetrics() { std::ofstream(MetricsFile()) << "level=3\n"; }

    TRequestLog requests;
};

TEST_F(ExitStatistics, NothingIsSentUnlessPostingIsOn)
{
    Start();
    WriteMetrics();
    platform.reset();
    EXPECT_TRUE(requests.started.empty());
    EXPECT_TRUE(std::filesystem::exists(MetricsFile()));
}

TEST_F(ExitStatistics, AStoredRefusalSkipsTheFetchAndThePost)
{
    std::ofstream(host.Root() + "/program/postsettings.xml") << "<disablepostmetrics until=\"-1\"/>";
    Start();
    SetConfig("postmetrics", "1");
    WriteMetrics();
    platform.reset();
    EXPECT_TRUE(requests.started.empty());
}

TEST_F(ExitStatistics, WhenAllowedTheSettingsAreFetchedThenTheFileIsPostedAfterTheWindowWent)
{
    Start();
    SetConfig("postmetrics", "1");
    SetConfig("site", "stats.example");
    const std::string game = platform->GetGameName().CStr();
    WriteMetrics();
    platform.reset();
    ASSERT_EQ(requests.started.size(), 2u);
    EXPECT_EQ(requests.started[0].url, "http://stats.example/servlet/postSettings?game=" + game);
    EXPECT_FALSE(requests.started[0].post);
    EXPECT_EQ(requests.started[1].url, "http://stats.example/servlet/exitStats");
    EXPECT_TRUE(requests.started[1].post);
    for (const auto& request : requests.started)
        EXPECT_FALSE(request.windowAlive) << request.url;
    // The post failed: the statistics stay for the next run.
    EXPECT_TRUE(std::filesystem::exists(MetricsFile()));
}

TEST_F(ExitStatistics, AServerThatNeverAnswersDoesNotHoldUpTheExit)
{
    requests.status = IHttpRequest::Running;
    Start();
    SetConfig("postmetrics", "1");
    WriteMetrics();
    const uint32_t before = host.Clock().GetTime();
    platform.reset();
    EXPECT_EQ(requests.started.size(), 2u);
    // Each request is given up at its deadline (the fake clock moves with each 50 ms wait).
    EXPECT_LE(host.Clock().GetTime() - before, 2 * kStatisticsRequestDeadlineMs + 100);
    EXPECT_TRUE(std::filesystem::exists(MetricsFile()));
}

TEST_F(ExitStatistics, TheDataFolderStaysThisCopysUntilItsLastWrite)
{
    gameDataFolders = true;
    requests.status = IHttpRequest::Done;
    const std::shared_ptr<TFakeInstanceRegistry> registry = host.Instance().Registry();
    std::string folder;
    std::vector<bool> heldAtEachRequest;
    http = [&] {
        return std::make_unique<TRecordingRequest>(requests, [&] {
            heldAtEachRequest.push_back(TFakeSingleInstance(registry).TryAcquire(folder) ==
                                        EInstanceResult::AlreadyRunning);
            return false;
        });
    };
    Start();
    folder = GetUserDataFolder().CStr();
    SetLogFolder(folder.c_str());
    SetConfig("postmetrics", "1");
    std::ofstream(folder + "/metrics.txt") << "level=3\n";
    platform.reset();
    EXPECT_EQ(heldAtEachRequest, std::vector<bool>(2, true)) << "a copy started meanwhile would have found it free";
    EXPECT_FALSE(std::filesystem::exists(folder + "/metrics.txt"));

    // The next copy takes the folder and begins its log: what the copy
    // that ended still says reaches none of it.
    TFakeSingleInstance next(registry);
    ASSERT_EQ(next.TryAcquire(folder), EInstanceResult::Acquired);
    std::ofstream(folder + "/logfile.txt") << "the next copy's log\n";
    TraceLog("a last line of the copy that ended");
    EXPECT_EQ(FileContents(folder + "/logfile.txt"), "the next copy's log\n");
    SetLogFolder(nullptr);
}

TEST_F(ExitStatistics, ADeliveredPostRemovesTheFile)
{
    requests.status = IHttpRequest::Done;
    Start();
    SetConfig("postmetrics", "1");
    WriteMetrics();
    platform.reset();
    EXPECT_EQ(requests.started.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(MetricsFile()));
}

}  // namespace
