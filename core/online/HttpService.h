#pragma once
// The HTTP layer: makes the clients the platform hands out and runs each
// started request on a worker thread of its own over the transport. Its
// destructor cancels every request still running and waits for every
// worker, so no worker outlives it and the transport may go right after.
// Clients it made must not start requests once it is gone.

#include "core/base/HttpRequest.h"
#include "core/online/HttpLimits.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class IHttpTransport;
class TSimpleHttpRequest;

class THttpService {
public:
    explicit THttpService(IHttpTransport& transport, THttpLimits limits = {});
    ~THttpService();
    THttpService(const THttpService&) = delete;
    THttpService& operator=(const THttpService&) = delete;

    // A new client (a TSimpleHttp) on this layer.
    std::unique_ptr<IHttpRequest> CreateRequest();
    THttpRequestFactory Factory()
    {
        return [this] { return CreateRequest(); };
    }

    const THttpLimits& Limits() const { return mLimits; }
    // Starts the request's worker thread.
    void Launch(const std::shared_ptr<TSimpleHttpRequest>& request);

private:
    struct TWorker {
        std::thread thread;
        std::weak_ptr<TSimpleHttpRequest> request;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void JoinFinished();

    IHttpTransport& mTransport;
    const THttpLimits mLimits;
    std::mutex mLock;
    std::vector<TWorker> mWorkers;
};
