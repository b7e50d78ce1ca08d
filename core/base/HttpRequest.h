#pragma once
#include "core/base/String.h"

#include <functional>
#include <memory>

// One HTTP GET or form-encoded POST carried out in the background, whose
// status the owner polls. TSimpleHttp is the client; the platform holds the
// factory that makes them.
class IHttpRequest {
public:
    enum Status { Running = 0, Done = 1, Failed = 2, OutputFileFailed = 3 };

    virtual ~IHttpRequest() = default;
    // The address, GET or POST, and the file that receives the answer (empty:
    // the answer is kept in memory).
    virtual void SetUrl(const TString& url, bool post, const TString& outputFile) = 0;
    virtual void AddFormField(const TString& name, const TString& value) = 0;
    // Flags: 1 bypasses caches when fetching, 2 accepts a certificate for
    // another host name.
    virtual void Start(int flags) = 0;
    virtual int GetStatus() = 0;
    // The status code of the answer (200, 404, ...); 0 until an answer began.
    // Done means only that the transfer completed, whatever the code.
    virtual long GetResponseCode() = 0;
};

using THttpRequestFactory = std::function<std::unique_ptr<IHttpRequest>()>;

// What the platform uses when it was given no factory: every request fails
// at once.
class TUnavailableHttpRequest : public IHttpRequest {
public:
    void SetUrl(const TString&, bool, const TString&) override {}
    void AddFormField(const TString&, const TString&) override {}
    void Start(int) override {}
    int GetStatus() override { return Failed; }
    long GetResponseCode() override { return 0; }
};

inline std::unique_ptr<IHttpRequest> CreateUnavailableHttpRequest()
{
    return std::make_unique<TUnavailableHttpRequest>();
}
