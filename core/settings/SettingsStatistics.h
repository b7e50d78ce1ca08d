#pragma once
#include "core/base/HttpRequest.h"

class IClock;

// The statistics decision and the exit statistics post. Requests are polled
// every 50 ms and given up after kStatisticsRequestDeadlineMs, so a server
// that never answers cannot hold up start-up or shutdown.
struct TStatisticsServices {
    IClock& clock;
    THttpRequestFactory createRequest;
};

constexpr uint32_t kStatisticsRequestDeadlineMs = 30000;

// The host of "site" when the game sets none.
constexpr const char* kDefaultStatisticsSite = "stats.tarnwick.invalid";

// Whether statistics may be sent: "postmetrics" must be enabled and
// "user:postsettings.xml" must not disable it (its "disablepostmetrics"
// element's "until" is negative, or a date yyyymmdd after today). With
// `fetch`, a fresh "user:postsettings.xml" is fetched from the server first.
bool MayPostStatistics(bool fetch, const TStatisticsServices& services);

// Posts "user:metrics.txt" to the server and deletes it once the server
// accepted it (a completed transfer with a 2xx answer); otherwise it stays
// for the next run.
void PostExitStatistics(const TStatisticsServices& services);

enum class TStatisticsHandlerKind { None, Brinkwatch, PostMetrics };

// Which statistics handler the start-up adds to the game state: the
// metrics/beta handler when "brinkwatch" is enabled, else the statistics
// handler when posting is allowed (without fetching), else none.
TStatisticsHandlerKind ChooseStatisticsHandler(const TStatisticsServices& services);
