#include "core/online/HttpService.h"

#include "core/online/SimpleHttp.h"
#include "core/online/SimpleHttpRequest.h"

THttpService::THttpService(IHttpTransport& transport, THttpLimits limits) : mTransport(transport), mLimits(limits) {}

THttpService::~THttpService()
{
    std::vector<TWorker> workers;
    {
        std::lock_guard<std::mutex> hold(mLock);
        workers.swap(mWorkers);
    }
    for (TWorker& worker : workers)
        if (std::shared_ptr<TSimpleHttpRequest> request = worker.request.lock())
            request->Cancel();
    for (TWorker& worker : workers)
        worker.thread.join();
}

std::unique_ptr<IHttpRequest> THttpService::CreateRequest() { return std::make_unique<TSimpleHttp>(*this); }

void THttpService::Launch(const std::shared_ptr<TSimpleHttpRequest>& request)
{
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard<std::mutex> hold(mLock);
    JoinFinished();
    // The thread holds the record until it ends; the owner may let go of it
    // at any time.
    std::thread thread([&transport = mTransport, held = request, finished]() mutable {
        held->Run(transport);
        held.reset();
        finished->store(true);
    });
    mWorkers.push_back(TWorker{std::move(thread), request, std::move(finished)});
}

// Threads whose work is over are joined as new ones start, so the list stays
// as long as the number of requests in flight.
void THttpService::JoinFinished()
{
    for (auto it = mWorkers.begin(); it != mWorkers.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = mWorkers.erase(it);
        } else {
            ++it;
        }
    }
}
