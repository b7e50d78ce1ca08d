#pragma once
// An HTTP server on 127.0.0.1 for tests. It listens on a port the system
// picks, serves a fixed list of connections one after another from its own
// thread, each with its scripted answer, records every request, and stops by
// itself once the list is served or its lifetime is over. Every wait is a
// poll with a time-out, so nothing it does can hang a test.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// One accepted connection as the server reads and writes it; a test may wrap
// the socket (in TLS, say). Both calls wait at most about 100 ms and return
// what a socket would: a count, 0 at the end, -1 for an error or nothing yet
// (errno EAGAIN).
class IFakeServerStream {
public:
    virtual ~IFakeServerStream() = default;
    virtual ssize_t Read(char* buffer, size_t size) = 0;
    virtual ssize_t Write(const char* bytes, size_t size) = 0;
};

class TFakeHttpServer {
public:
    struct TAnswer {
        std::string bytes;                    // sent as is once the request has been read
        size_t cutAfter = std::string::npos;  // the connection closes after this many bytes
        bool silent = false;                  // nothing is sent; the connection is held until the client lets go
    };
    struct TRequest {
        std::string head;  // request line and headers, up to the empty line
        std::string body;  // as many bytes as "Content-Length" gives
    };
    // Made on the server thread for each accepted socket (set to receive and
    // send time-outs of 100 ms); null drops the connection.
    using TStreamMaker = std::function<std::unique_ptr<IFakeServerStream>(int fd)>;

    // A complete answer: status line, "Content-Length", "Connection: close",
    // the extra header lines (each ending in CR LF) and the body.
    static std::string Response(int code, const std::string& body, const std::string& extraHeaders = "");

    explicit TFakeHttpServer(std::vector<TAnswer> answers, uint32_t lifetimeMs = 10000, TStreamMaker makeStream = {});
    ~TFakeHttpServer();
    TFakeHttpServer(const TFakeHttpServer&) = delete;
    TFakeHttpServer& operator=(const TFakeHttpServer&) = delete;

    uint16_t Port() const { return mPort; }
    // "http://127.0.0.1:<port>" (or "https://") followed by the path.
    std::string Url(const std::string& path, const char* scheme = "http") const;
    // Waits for the server to stop (by itself or at its lifetime's end),
    // then gives the requests it read, in order.
    std::vector<TRequest> Requests();

private:
    void Serve();
    void ServeOne(int fd, const TAnswer& answer);
    bool TimeLeft() const;

    std::vector<TAnswer> mAnswers;
    TStreamMaker mMakeStream;
    int mListener = -1;
    uint16_t mPort = 0;
    uint64_t mDeadline = 0;  // steady-clock milliseconds
    std::atomic<bool> mStop{false};
    std::mutex mLock;
    std::vector<TRequest> mRequests;
    std::thread mThread;
};
