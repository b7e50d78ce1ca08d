#pragma once
// HTTP and HTTPS through libcurl, one easy handle per exchange. The library's
// global set-up runs in the constructor and its clean-up in the destructor,
// which must come after the last exchange has returned.

#include "host/net/HttpTransport.h"

class TLinuxHttpTransport : public IHttpTransport {
public:
    TLinuxHttpTransport();
    ~TLinuxHttpTransport() override;
    TLinuxHttpTransport(const TLinuxHttpTransport&) = delete;
    TLinuxHttpTransport& operator=(const TLinuxHttpTransport&) = delete;

    THttpOutcome Perform(const THttpTransfer& transfer, IHttpAnswerSink& sink,
                         const std::atomic<bool>& cancel) override;

private:
    bool mReady = false;
};
