#pragma once
// HTTP and HTTPS through libcurl, one easy handle per exchange. The library
// is opened and set up by the first exchange (CurlLibrary.h), and cleaned
// up and let go in the destructor, which must come after the last exchange
// has returned.

#include "host/net/HttpTransport.h"

#include <memory>
#include <mutex>

struct TCurlLibrary;

class TLinuxHttpTransport : public IHttpTransport {
public:
    TLinuxHttpTransport();
    ~TLinuxHttpTransport() override;
    TLinuxHttpTransport(const TLinuxHttpTransport&) = delete;
    TLinuxHttpTransport& operator=(const TLinuxHttpTransport&) = delete;

    THttpOutcome Perform(const THttpTransfer& transfer, IHttpAnswerSink& sink,
                         const std::atomic<bool>& cancel) override;

private:
    // Opened by the first exchange; null when it could not be.
    const TCurlLibrary* Library();

    std::mutex mOpening;
    bool mOpened = false;
    std::unique_ptr<TCurlLibrary> mCurl;
};
