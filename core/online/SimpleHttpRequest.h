#pragma once
// The record of one running HTTP request. The owner (TSimpleHttp) and the
// worker thread share it; after Cancel the owner lets go of it and the
// worker's reference is the last. Only the status, the response code and
// the cancel flag are read across threads; the answer is read by the owner
// once the status has settled.

#include "core/online/HttpLimits.h"
#include "host/net/HttpTransport.h"

#include <atomic>
#include <string>

class TSimpleHttpRequest {
public:
    struct TSpec {
        std::string url;
        std::string outputFile;  // empty: the answer is kept in memory
        std::string extraHeaders;
        std::string body;  // the form text of a POST
        bool post = false;
        int flags = 0;
    };

    TSimpleHttpRequest(TSpec spec, const THttpLimits& limits);

    // The worker thread's work: from status 0 to exactly one of 1, 2 or 3.
    void Run(IHttpTransport& transport);
    void Cancel() { mCancel = true; }
    int GetStatus() const { return mStatus.load(std::memory_order_acquire); }
    long GetResponseCode() const { return mResponseCode.load(std::memory_order_acquire); }
    // The answer kept in memory; empty while the request runs.
    std::string GetAnswer() const;

    // Whether the URL asks for the secure protocol: it begins with "https:"
    // exactly (in small letters).
    static bool IsHttps(const std::string& url);

private:
    THttpTransfer MakeTransfer() const;
    void LogConnectionError(int error) const;

    const TSpec mSpec;
    const THttpLimits mLimits;
    std::string mAnswer;
    std::atomic<int> mStatus{0};
    std::atomic<long> mResponseCode{0};
    std::atomic<bool> mCancel{false};
};
