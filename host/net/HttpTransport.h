#pragma once
// One HTTP or HTTPS exchange carried out on the calling thread: the request
// as the client built it, the answer's body handed to a sink as it arrives.
// Backend: TLinuxHttpTransport (libcurl). Tests serve answers from
// TFakeHttpServer on the loopback address.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct THttpTransfer {
    std::string url;
    bool post = false;
    std::string body;                  // sent as is with a POST
    std::vector<std::string> headers;  // "Name: value" lines; no others are added but the protocol's own
    bool verifyAuthority = true;       // false: a certificate from an unknown authority is accepted
    bool verifyHostName = true;        // false: a certificate for another host name is accepted
    uint32_t connectTimeoutMs = 15000;
    uint32_t stallLimitMs = 30000;  // the exchange fails once no byte has moved this long
};

class IHttpAnswerSink {
public:
    virtual ~IHttpAnswerSink() = default;
    // The next bytes of the answer's body; false ends the exchange as failed.
    virtual bool Write(const char* bytes, size_t count) = 0;
};

struct THttpOutcome {
    bool completed = false;  // the whole answer arrived
    int error = 0;           // the backend's error number when not completed
    long responseCode = 0;   // the answer's status code; 0 when no answer began
};

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    // Safe to call from several threads at once. Returns within about 50 ms
    // once `cancel` is set (the exchange then counts as failed).
    virtual THttpOutcome Perform(const THttpTransfer& transfer, IHttpAnswerSink& sink,
                                 const std::atomic<bool>& cancel) = 0;
};
