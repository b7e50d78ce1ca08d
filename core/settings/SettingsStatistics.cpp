/*
 * Decides whether statistics may be sent, and posts the collected metrics at exit. The decision
 * rests on the "postmetrics" setting and on a date in the post settings file; an optional fetch
 * refreshes that file between two readings of it. Both kinds of request go through WaitForRequest,
 * which blocks the caller until the request ends or its deadline passes. PostExitStatistics does
 * not make the decision itself, so it is up to the caller to ask first.
 */
#include "core/settings/SettingsStatistics.h"

#include "core/settings/Config.h"
#include "core/files/File.h"
#include "core/files/VirtualFiles.h"
#include "core/settings/XmlNode.h"
#include "host/system/Clock.h"

#include <ctime>
#include <string>

namespace {

const char kPostSettingsFile[] = "user:postsettings.xml";
const char kMetricsFile[] = "user:metrics.txt";
constexpr uint32_t kPollMs = 50;

// Packs the local date into one number that sorts as dates do. tm_year counts from 1900 and tm_mon
// from 0, so 5 March 2024 is (124 + 1900) * 10000 + (2 + 1) * 100 + 5 = 20240305.
int TodayAsNumber(IClock& clock)
{
    const std::time_t now = clock.GetWallTime();
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

bool PostSettingsDisablePosting(IClock& clock)
{
    TXmlNode document;
    // Load reports no failure: a file that cannot be opened leaves the document without children,
    // so nothing is disabled.
    document.Load(kPostSettingsFile);
    const TXmlNode* disable = document.FindChild("disablepostmetrics");
    if (!disable)
        return false;
    const int until = disable->GetAttribute("until").ToInt();
    // The date itself no longer counts: 20240305 still disables posting on 4 March 2024, but not
    // on 5 March. Zero disables nothing.
    return until < 0 || (until > 0 && until > TodayAsNumber(clock));
}

// Polls until the request is no longer running; true when it succeeded.
// A request still running at the deadline counts as failed.
bool WaitForRequest(IHttpRequest& request, IClock& clock)
{
    const uint32_t start = clock.GetTime();
    while (request.GetStatus() == IHttpRequest::Running) {
        // Checked before each sleep, so the wait can overrun by about one poll: at 29990 ms it
        // sleeps once more and gives up at about 30040 ms.
        if (clock.GetTime() - start >= kStatisticsRequestDeadlineMs)
            return false;
        clock.Sleep(kPollMs);
    }
    return request.GetStatus() == IHttpRequest::Done;
}

TString Site() { return GetConfig("site", kDefaultStatisticsSite); }

bool ReadWholeFile(const char* name, std::string& bytes)
{
    TFile file;
    if (!file.Open(name, 0))
        return false;
    bytes.resize(file.Length());
    // Cut to the bytes really read, so a short read leaves no zero bytes at the end.
    bytes.resize(file.Read(bytes.data(), uint32_t(bytes.size())));
    return true;
}

}  // namespace

bool MayPostStatistics(bool fetch, const TStatisticsServices& services)
{
    // With the setting off, neither the file is read nor a request made.
    if (!IsEnabled("postmetrics") || PostSettingsDisablePosting(services.clock))
        return false;
    if (fetch) {
        std::unique_ptr<IHttpRequest> request = services.createRequest();
        request->SetUrl(
            TString::Format("http://%s/servlet/postSettings%s", Site().CStr(), GetConfig("postsettingsparam").CStr()),
            false, kPostSettingsFile);
        request->Start(1);
        // The outcome is ignored because the file decides: after a failed fetch, posting is still
        // allowed unless the file found now disables it.
        WaitForRequest(*request, services.clock);
        if (PostSettingsDisablePosting(services.clock))
            return false;
    }
    return true;
}

void PostExitStatistics(const TStatisticsServices& services)
{
    // The whole file is sent, so nothing is lost when it is deleted after.
    std::string metrics;
    if (!ReadWholeFile(kMetricsFile, metrics) || metrics.empty())
        return;
    std::unique_ptr<IHttpRequest> request = services.createRequest();
    request->SetUrl(TString::Format("http://%s/servlet/exitStats", Site().CStr()), true, "");
    request->AddFormField("game", GetConfig("qzgamehandle"));
    request->AddFormField("game_version", GetConfig("version"));
    request->AddFormField("game_variant", "windows");
    request->AddFormField("portalname", GetConfig("portalname"));
    request->AddFormField("guid", GetConfig("postmetricsid"));
    request->AddFormField("game_data", TString(metrics.data(), int(metrics.size())));
    request->Start(1);
    // Only an answer of the 2xx kind means the server took the statistics.
    const bool accepted = WaitForRequest(*request, services.clock) && request->GetResponseCode() / 100 == 2;
    // A timeout, a failed transfer or an answer such as 404 (404 / 100 = 4) keeps the file for
    // another try, while 204 (204 / 100 = 2) lets it go.
    if (accepted)
        DeleteUserFile(kMetricsFile);
}

TStatisticsHandlerKind ChooseStatisticsHandler(const TStatisticsServices& services)
{
    // Tested first, so this handler is chosen even where posting is disabled.
    if (IsEnabled("brinkwatch"))
        return TStatisticsHandlerKind::Brinkwatch;
    return MayPostStatistics(false, services) ? TStatisticsHandlerKind::PostMetrics : TStatisticsHandlerKind::None;
}
