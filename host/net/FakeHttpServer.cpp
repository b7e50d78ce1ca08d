/*
 * Serves scripted HTTP answers on the loopback address from one thread, which takes one connection
 * per answer in list order. The constructor binds and starts that thread, Serve accepts, and
 * ServeOne reads a request, records it and sends the answer. The loops ask TimeLeft between short
 * waits, so a stop or the deadline ends them. The recorded requests are shared under mLock.
 */
#include "host/net/FakeHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pthread.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each poll, receive and send on a plain socket waits at most this long, which bounds how late a
// stop or the deadline is noticed.
constexpr int kWaitMs = 100;
constexpr size_t kMaxHeadBytes = 65536;

// The steady clock does not jump when the system's time is set, so the deadline holds.
uint64_t NowMs()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class TPlainStream : public IFakeServerStream {
public:
    explicit TPlainStream(int fd) : mFd(fd) {}
    ssize_t Read(char* buffer, size_t size) override { return recv(mFd, buffer, size, 0); }
    ssize_t Write(const char* bytes, size_t size) override { return send(mFd, bytes, size, MSG_NOSIGNAL); }

private:
    int mFd;
};

// Reads errno, so it must be asked right after the failed call. An end of stream (0) is not
// "nothing yet" and ends the connection.
bool NothingYet(ssize_t result) { return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR); }

// The name is sought with the line break before it, so it matches only at the start of a header
// line, in upper or lower case. strtoul skips the blank after the colon. Without the header the
// length is 0, and the request ends with its head.
size_t ContentLength(const std::string& head)
{
    static const char kName[] = "\r\ncontent-length:";
    for (size_t at = 0; at + sizeof kName - 1 <= head.size(); ++at)
        if (strncasecmp(head.c_str() + at, kName, sizeof kName - 1) == 0)
            return std::strtoul(head.c_str() + at + sizeof kName - 1, nullptr, 10);
    return 0;
}

}  // namespace

std::string TFakeHttpServer::Response(int code, const std::string& body, const std::string& extraHeaders)
{
    // The last CR LF before the body is the empty line that closes the head, so the extra headers
    // must bring their own line ends.
    return "HTTP/1.1 " + std::to_string(code) + (code == 200 ? " OK" : " Status") +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" +
           body;
}

TFakeHttpServer::TFakeHttpServer(std::vector<TAnswer> answers, uint32_t lifetimeMs, TStreamMaker makeStream)
    : mAnswers(std::move(answers)), mMakeStream(std::move(makeStream)), mDeadline(NowMs() + lifetimeMs)
{
    mListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address has port 0, which lets the system choose; getsockname then reads the
    // choice back. If a step fails, no thread starts and the port stays 0.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (mListener < 0 || bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(mListener, 16) != 0 || getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (mListener >= 0)
            close(mListener);
        mListener = -1;
        return;
    }
    mPort = ntohs(address.sin_port);
    // Started last, because Serve uses the listener from the new thread at once.
    mThread = std::thread([this] { Serve(); });
}

TFakeHttpServer::~TFakeHttpServer()
{
    // Set before the join, which could otherwise last until the deadline.
    mStop = true;
    if (mThread.joinable())
        mThread.join();
}

std::string TFakeHttpServer::Url(const std::string& path, const char* scheme) const
{
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(mPort) + path;
}

std::vector<TFakeHttpServer::TRequest> TFakeHttpServer::Requests()
{
    // After the join the list is final; a later call has nothing to join and gives the same
    // requests.
    if (mThread.joinable())
        mThread.join();
    std::lock_guard<std::mutex> hold(mLock);
    return mRequests;
}

bool TFakeHttpServer::TimeLeft() const { return !mStop.load() && NowMs() < mDeadline; }

void TFakeHttpServer::Serve()
{
    // A client that leaves mid-answer must not end the test process; a
    // wrapped stream may write to the socket without MSG_NOSIGNAL.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    // A connection uses up its answer even when it is dropped before a request was read.
    for (const TAnswer& answer : mAnswers) {
        int fd = -1;
        while (fd < 0 && TimeLeft()) {
            pollfd entry{mListener, POLLIN, 0};
            if (poll(&entry, 1, kWaitMs) > 0)
                fd = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        }
        if (fd < 0)
            break;
        // 100 * 1000 microseconds are 100 ms. When they pass, recv and send give -1 with EAGAIN,
        // which NothingYet accepts.
        const timeval wait{0, kWaitMs * 1000};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        ServeOne(fd, answer);
        close(fd);
    }
    // Later connections are refused rather than left waiting.
    close(mListener);
    mListener = -1;
}

void TFakeHttpServer::ServeOne(int fd, const TAnswer& answer)
{
    std::unique_ptr<IFakeServerStream> stream = mMakeStream ? mMakeStream(fd) : std::make_unique<TPlainStream>(fd);
    if (!stream)
        return;
    TRequest request;
    std::string received;
    size_t headEnd = std::string::npos;
    char chunk[4096];
    while (TimeLeft()) {
        // The search stops once the head is found. The 4 bytes of the empty line are dropped with
        // it, and what stays in the buffer is the start of the body.
        if (headEnd == std::string::npos && (headEnd = received.find("\r\n\r\n")) != std::string::npos) {
            request.head = received.substr(0, headEnd);
            received.erase(0, headEnd + 4);
        }
        if (headEnd != std::string::npos && received.size() >= ContentLength(request.head))
            break;
        // The limit concerns only a head that does not end; a body may be longer.
        if (received.size() > kMaxHeadBytes && headEnd == std::string::npos)
            return;
        const ssize_t got = stream->Read(chunk, sizeof chunk);
        if (got > 0)
            received.append(chunk, size_t(got));
        else if (!NothingYet(got))
            return;
    }
    request.body = received;
    {
        // Recorded before the answer goes out, so a client that leaves during the answer still has
        // its request in the list.
        std::lock_guard<std::mutex> hold(mLock);
        mRequests.push_back(request);
    }
    if (answer.silent) {
        // What the client still sends is read and thrown away; the reading serves to notice that
        // it closed.
        while (TimeLeft()) {
            const ssize_t got = stream->Read(chunk, sizeof chunk);
            if (got == 0 || (got < 0 && !NothingYet(got)))
                return;
        }
        return;
    }
    // With 100 bytes and cutAfter 40, 40 are sent and Serve then closes the socket; the default,
    // npos, leaves the full size.
    const size_t total = std::min(answer.cutAfter, answer.bytes.size());
    size_t sent = 0;
    // A write may take only a part, so the next one goes on from what was sent.
    while (sent < total && TimeLeft()) {
        const ssize_t put = stream->Write(answer.bytes.data() + sent, total - sent);
        if (put > 0)
            sent += size_t(put);
        else if (!NothingYet(put))
            return;
    }
}
