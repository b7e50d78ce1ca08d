// The HTTP client against a server the test starts on 127.0.0.1: how
// requests are built, where answers go, and how failures, deadlines and
// cancels end a request.

#include "core/base/Log.h"
#include "core/online/HttpService.h"
#include "core/online/SimpleHttp.h"
#include "core/online/SimpleHttpRequest.h"
#include "host/net/FakeHttpServer.h"
#include "host/net/LinuxHttpTransport.h"
#include "host/system/TempFolder.h"
#include "tests/core/online/support/TlsTestServer.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/support/FileContents.h"

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using TAnswer = TFakeHttpServer::TAnswer;
using Clock = std::chrono::steady_clock;

// The transport, counting the exchanges in flight.
class TCountingTransport : public IHttpTransport {
public:
    // Atomic because the service's worker changes it while the test's thread reads it.
    std::atomic<int> inFlight{0};
    // The count is raised for exactly as long as the real exchange blocks in here. The outcome is
    // kept in a local so that the count drops before the caller gets it.
    THttpOutcome Perform(const THttpTransfer& transfer, IHttpAnswerSink& sink, const std::atomic<bool>& cancel) override
    {
        ++inFlight;
        THttpOutcome outcome = mCurl.Perform(transfer, sink, cancel);
        --inFlight;
        return outcome;
    }

private:
    TLinuxHttpTransport mCurl;
};

// Returns a loopback port on which connecting is refused. Binding to port 0 lets the system choose
// a free one, getsockname reads which it was, and the socket is closed without ever having
// listened.
uint16_t RefusedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Fills the body with a pattern that steps 7 letters at a time: a, h, o, v, c and so on. As 7 and
// 26 share no factor, it repeats only after 26 bytes, so lost or swapped pieces of an answer tend
// to show in a comparison, which a body of one letter would hide.
std::string Body(size_t size)
{
    std::string body(size, 'x');
    for (size_t i = 0; i < size; ++i)
        body[i] = char('a' + i * 7 % 26);
    return body;
}

class SimpleHttp : public FileLayerTest {
protected:
    SimpleHttp()
    {
        // Requests go straight to the loopback server.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        // Sends the log to this test's own temporary folder, where Log() reads it back.
        SetLogFolder(logs.Path().c_str());
    }
    // Runs before the members are destroyed, so the log has let go of the folder by the time the
    // folder goes away.
    ~SimpleHttp() override { SetLogFolder(nullptr); }

    void MakeService(THttpLimits limits = {})
    {
        // The old service must be gone before the new one is built on the same transport.
        // Assigning alone would build the new one first, and both would exist for a moment.
        service.reset();
        service = std::make_unique<THttpService>(transport, limits);
    }
    std::unique_ptr<TSimpleHttp> Client()
    {
        // A test that needs other limits calls MakeService before its first client; otherwise a
        // service with the default limits is made here.
        if (!service)
            MakeService();
        return std::make_unique<TSimpleHttp>(*service);
    }
    // Polls as the framework does; 0 when the request is still running after 10 s.
    static int Wait(TSimpleHttp& client)
    {
        // A bound on the wait, so that a request that never ends fails its test and does not hang
        // the whole run.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (client.GetStatus() == IHttpRequest::Running && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return client.GetStatus();
    }
    std::string Log() { return FileContents(logs.Path() + "/logfile.txt"); }

    TTempFolder logs;
    TCountingTransport transport;
    // Declared after the transport it uses, so it is destroyed first.
    std::unique_ptr<THttpService> service;
};

bool LibcurlMapped()
{
    // Linux lists each file mapped into the process here, so a library opened at run time shows up
    // as soon as it is loaded.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos)
            return true;
    return false;
}

// A start pays nothing for HTTP: libcurl (with the TLS and Kerberos
// libraries it brings) is opened by the first exchange, not by the process
// nor by the transport's making; and opened late, it carries an exchange.
TEST_F(SimpleHttp, LibcurlIsOpenedByTheFirstExchange)
{
    // An exchange made earlier in the same process could leave the library mapped, and this check
    // would fail. That is why the test stands before the others of this fixture.
    EXPECT_FALSE(LibcurlMapped());
    TLinuxHttpTransport curl;
    EXPECT_FALSE(LibcurlMapped());
    TFakeHttpServer server({TAnswer{TFakeHttpServer::Response(200, "late")}});
    struct TKept : IHttpAnswerSink {
        std::string bytes;
        bool Write(const char* data, size_t count) override
        {
            // An answer may arrive in several pieces, so each is added to the end. Returning true
            // lets the transfer go on.
            bytes.append(data, count);
            return true;
        }
    } kept;
    THttpTransfer transfer;
    transfer.url = server.Url("/r");
    const std::atomic<bool> cancel{false};
    const THttpOutcome outcome = curl.Perform(transfer, kept, cancel);
    EXPECT_TRUE(LibcurlMapped());
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.responseCode, 200);
    EXPECT_EQ(kept.bytes, "late");
}

TEST_F(SimpleHttp, RequestsAndAnswers)
{
    const std::string big = Body(100000);
    const std::string cut = TFakeHttpServer::Response(200, Body(1000));
    // Leaves out the last 500 bytes, so the server breaks off halfway through a body of 1000. The
    // two cut rows then expect the first 500 bytes of that body.
    const size_t cutAt = cut.size() - 500;
    // A plain file stands where the last row needs a folder, so "blocker/answer.txt" cannot be
    // created.
    WriteBytes(UserFolder() + "/blocker", "a file where a folder is needed");
    // An answer's file is never written through a link found at its name.
    const std::string outside = host.Root() + "/outside.bin";
    WriteBytes(outside, "outside");
    std::filesystem::create_symlink(outside, UserFolder() + "/linked.bin");
    struct Case {
        const char* what;
        TAnswer answer;
        bool post;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* extraHeaders;
        const char* outputFile;  // under "user:"
        // Tells how the exchange ended, not what the server thought of it. An answer of 500 that
        // arrives whole still has status 1, and an answer cut short has status 2 although its code
        // is 200.
        int status;
        long code;
        std::string answerText;   // in memory, or in the file
        std::string requestLine;  // empty: no request expected
        std::string body;
        std::vector<std::string> headersSent, headersNotSent;
    };
    // GET fields go into the address and POST fields into the body, and they are not escaped
    // alike. UrlEncode leaves line breaks, tabs and byte 0x7F as they are, yet in the GET row they
    // must reach the server as %0D%0A, %09 and %7F, since a raw line break would end the request
    // line. The POST row shows that "~", "*" and bytes above 0x7F stay raw in a body.
    const Case cases[] = {
        {"GET fields",
         {TFakeHttpServer::Response(200, "hello")},
         false,
         {{"a", "1"}, {"b", "x y"}, {"c", "l1\r\nl2\t\x7f"}},
         "",
         "",
         1,
         200,
         "hello",
         "GET /r?a=1&b=x%20y&c=l1%0D%0Al2%09%7F HTTP/1.1",
         "",
         {"User-Agent: qzlib"},
         {"Content-Type", "Pragma"}},
        {"POST body and its content type",
         {TFakeHttpServer::Response(200, "ok")},
         true,
         {{"a", "1"}, {"b", "x y"}, {"t", "~*+\xC3\xA9"}},
         "",
         "",
         1,
         200,
         "ok",
         "POST /r HTTP/1.1",
         "a=1&b=x%20y&t=~*%2B\xC3\xA9",
         {"Content-Type: application/x-www-form-urlencoded", "Pragma: no-cache", "User-Agent: qzlib"},
         {"Expect"}},
        {"extra headers replace the content type",
         {TFakeHttpServer::Response(200, "ok")},
         true,
         {{"a", "1"}},
         "X-One: 1\r\nX-Two: 2",
         "",
         1,
         200,
         "ok",
         "POST /r HTTP/1.1",
         "a=1",
         {"X-One: 1", "X-Two: 2"},
         {"Content-Type"}},
        {"an answer written to a file",
         {TFakeHttpServer::Response(200, big)},
         false,
         {},
         "",
         "answer.bin",
         1,
         200,
         big,
         "GET /r HTTP/1.1",
         "",
         {},
         {}},
        {"an answer written to a file where a link to a file outside was",
         {TFakeHttpServer::Response(200, "answer")},
         false,
         {},
         "",
         "linked.bin",
         1,
         200,
         "answer",
         "GET /r HTTP/1.1",
         "",
         {},
         {}},
        {"an empty answer",
         {TFakeHttpServer::Response(200, "")},
         false,
         {},
         "",
         "",
         1,
         200,
         "",
         "GET /r HTTP/1.1",
         "",
         {},
         {}},
        {"a server error keeps its code",
         {TFakeHttpServer::Response(500, "oops")},
         false,
         {},
         "",
         "",
         1,
         500,
         "oops",
         "GET /r HTTP/1.1",
         "",
         {},
         {}},
        {"cut in the middle of the body",
         {cut, cutAt},
         false,
         {},
         "",
         "",
         2,
         200,
         cut.substr(cut.size() - 1000, 500),
         "GET /r HTTP/1.1",
         "",
         {},
         {}},
        {"cut in the middle of the body written to a file",
         {cut, cutAt},
         false,
         {},
         "",
         "cut.bin",
         2,
         200,
         cut.substr(cut.size() - 1000, 500),
         "GET /r HTTP/1.1",
         "",
         {},
         {}},
        {"a file that cannot be made",
         {TFakeHttpServer::Response(200, "unread")},
         false,
         {},
         "",
         "blocker/answer.txt",
         3,
         0,
         "",
         "",
         "",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty request line marks the row that must fail before anything is sent. Its server
        // gets 300 in place of 10000, as no client will come to it.
        const bool connects = !c.requestLine.empty();
        TFakeHttpServer server({c.answer}, connects ? 10000 : 300);
        auto client = Client();
        // An empty output name keeps the answer in memory.
        const std::string output = *c.outputFile ? std::string("user:") + c.outputFile : "";
        client->SetUrl(server.Url("/r").c_str(), c.post, output.c_str());
        for (auto [name, value] : c.fields)
            client->AddFormField(name, value);
        if (*c.extraHeaders)
            client->SetExtraHeaders(c.extraHeaders);
        client->Start(1);
        EXPECT_EQ(Wait(*client), c.status);
        EXPECT_EQ(client->GetResponseCode(), c.code);
        // An answer goes either to the file or to memory, never to both. After a cut, the part
        // that arrived stays in the file. If the file could not be made there is nothing to read,
        // so that row checks that the answer in memory is empty.
        if (*c.outputFile && c.status != IHttpRequest::OutputFileFailed) {
            EXPECT_EQ(FileContents(UserFolder() + "/" + c.outputFile), c.answerText);
            EXPECT_EQ(client->GetAnswer(), "");
        } else {
            EXPECT_EQ(client->GetAnswer(), c.answerText);
        }

        const auto requests = server.Requests();
        // Has to stop the test on a mismatch, because the first request is read by index below.
        ASSERT_EQ(requests.size(), connects ? 1u : 0u);
        if (!connects)
            continue;
        const std::string& head = requests[0].head;
        EXPECT_EQ(head.substr(0, head.find("\r\n")), c.requestLine);
        EXPECT_EQ(requests[0].body, c.body);
        // The line breaks on both sides make this match a whole header line, not a part of a
        // longer one.
        for (const std::string& header : c.headersSent)
            EXPECT_NE(head.find("\r\n" + header + "\r\n"), std::string::npos) << header;
        // Here just the start of a line is compared, so the header is found whatever its value.
        for (const std::string& header : c.headersNotSent)
            EXPECT_EQ(head.find("\r\n" + header), std::string::npos) << header;
    }
    // The file behind the link must be unchanged, and the link itself must have been replaced by a
    // regular file that holds the answer.
    EXPECT_EQ(FileContents(outside), "outside");
    EXPECT_FALSE(std::filesystem::is_symlink(UserFolder() + "/linked.bin"));
}

TEST_F(SimpleHttp, ARefusedConnectionFailsAndIsLogged)
{
    auto client = Client();
    EXPECT_EQ(client->GetStatus(), IHttpRequest::Failed);  // nothing started yet
    const std::string url = "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/r";
    client->SetUrl(url.c_str(), false, "");
    client->Start(1);
    EXPECT_EQ(Wait(*client), IHttpRequest::Failed);
    // The same address again as a POST, because the two kinds of request are logged with different
    // words.
    client->SetUrl(url.c_str(), true, "");
    client->Start(1);
    EXPECT_EQ(Wait(*client), IHttpRequest::Failed);
    // A refused connection is logged with 7, whereas the connect time-out test expects 28, so the
    // log tells the two failures apart.
    EXPECT_NE(Log().find("Error creating connection (InternetOpenUrl) 7\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Error creating connection (POST) 7\n"), std::string::npos) << Log();
}

// A listening port whose queue of connections is full: the system drops
// further connection requests, so a client's connect is never answered.
class TUnansweredPort {
public:
    TUnansweredPort()
    {
        mListener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Even with a backlog of 0, Linux keeps room for a connection, so the sockets below have
        // to use that room up.
        listen(mListener, 0);
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        for (int& filler : mFillers) {
            // Non-blocking, so connect returns at once. A blocking connect that gets no answer
            // would hang this constructor.
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the queue fills
    }
    ~TUnansweredPort()
    {
        for (int filler : mFillers)
            close(filler);
        close(mListener);
    }
    uint16_t port = 0;

private:
    int mListener = -1;
    // They stay open as long as the object lives, because their connections are what keeps the
    // queue full. Nothing ever accepts them.
    int mFillers[3] = {-1, -1, -1};
};

TEST_F(SimpleHttp, AConnectionThatIsNeverAnsweredEndsAtTheConnectTimeOut)
{
    THttpLimits limits;
    // Short enough for a quick test, yet long enough to be told from an immediate refusal. The
    // lower bound checked below is 250 ms, which leaves a little room for timing.
    limits.connectTimeoutMs = 300;
    MakeService(limits);
    TUnansweredPort unanswered;
    auto client = Client();
    client->SetUrl(("http://127.0.0.1:" + std::to_string(unanswered.port) + "/r").c_str(), false, "");
    const auto start = Clock::now();
    client->Start(1);
    EXPECT_EQ(Wait(*client), IHttpRequest::Failed);
    // Well before the stall limit (30 s) would end it.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_NE(Log().find("Error creating connection (InternetOpenUrl) 28\n"), std::string::npos) << Log();
}

TEST_F(SimpleHttp, StartingAgainLetsTheFirstRequestGo)
{
    // The first connection gets no answer at all, the second a complete one. The answers are used
    // in the order the connections arrive.
    TFakeHttpServer server({TAnswer{"", std::string::npos, true}, TAnswer{TFakeHttpServer::Response(200, "second")}});
    auto client = Client();
    client->SetUrl(server.Url("/r").c_str(), false, "");
    client->Start(1);
    // Gives the first request time to reach the server and take the silent answer. Without the
    // wait, the second request might get it instead.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(client->GetStatus(), IHttpRequest::Running);
    // The address is not set again: the client keeps it from the first start. From here on, status
    // and answer belong to the new request, and the abandoned one must not overwrite them.
    client->Start(1);
    EXPECT_EQ(Wait(*client), IHttpRequest::Done);
    EXPECT_EQ(client->GetAnswer(), "second");
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(SimpleHttp, ASilentServerIsGivenUpAtTheStallLimitOrWhenCancelled)
{
    THttpLimits limits;
    // The server accepts the request but sends nothing, so the connect limit cannot end it; the
    // stall limit has to.
    limits.stallLimitMs = 300;
    MakeService(limits);
    {
        TFakeHttpServer server({TAnswer{"", std::string::npos, true}});
        auto client = Client();
        client->SetUrl(server.Url("/r").c_str(), false, "");
        const auto start = Clock::now();
        client->Start(1);
        EXPECT_EQ(Wait(*client), IHttpRequest::Failed);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    }
    // Back to the default limits, so the stall limit cannot end the next request before the cancel
    // does.
    MakeService();
    TFakeHttpServer server({TAnswer{"", std::string::npos, true}});
    auto client = Client();
    client->SetUrl(server.Url("/r").c_str(), false, "");
    client->Start(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // If no exchange were running, the quick reset below would prove nothing about cancelling.
    ASSERT_EQ(transport.inFlight, 1);
    // The layer's end cancels the request and waits for its worker.
    const auto start = Clock::now();
    service.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    // Zero shows that the worker really came out of the transport before the reset returned, and
    // was not just left behind.
    EXPECT_EQ(transport.inFlight, 0);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(SimpleHttp, AnAnswerPastTheBoundFails)
{
    THttpLimits limits;
    limits.maxAnswerBytes = 1000;
    MakeService(limits);
    TFakeHttpServer server({TAnswer{TFakeHttpServer::Response(200, Body(5000))}});
    auto client = Client();
    client->SetUrl(server.Url("/r").c_str(), false, "");
    client->Start(1);
    EXPECT_EQ(Wait(*client), IHttpRequest::Failed);
    // What arrived before the bound was reached may remain, but never more than the bound. The
    // exact size depends on how the data was split into pieces.
    EXPECT_LE(client->GetAnswer().size(), 1000u);
}

TEST_F(SimpleHttp, HttpsAcceptsAnUnknownAuthorityButAnotherNameOnlyWhenAsked)
{
    TTlsTestServerContext tls;
    ASSERT_TRUE(tls.IsReady());
    struct Case {
        const char* host;
        int flags;
        int status;
    };
    const Case cases[] = {{"localhost", 1, 1}, {"127.0.0.1", 1, 2}, {"127.0.0.1", 3, 1}};
    for (const Case& c : cases) {
        TFakeHttpServer server({TAnswer{TFakeHttpServer::Response(200, "secret")}}, 10000, tls.Streams());
        auto client = Client();
        const std::string url = std::string("https://") + c.host + ":" + std::to_string(server.Port()) + "/s";
        client->SetUrl(url.c_str(), false, "");
        client->Start(c.flags);
        EXPECT_EQ(Wait(*client), c.status) << c.host << " " << c.flags;
        // When the check fails, no byte of the answer may reach the client.
        EXPECT_EQ(client->GetAnswer(), c.status == 1 ? "secret" : "");
    }
    EXPECT_NE(Log().find("Error creating connection (HTTPS) "), std::string::npos) << Log();
}

TEST(UrlEncode, OnlyTheTwentyFourCharactersChange)
{
    const std::string special = " \"#$%&+,/:;<=>?@[\\]^`{|}";
    std::string expected;
    for (char c : special) {
        // Room for the percent sign, two hex digits and the closing zero: a space becomes %20.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
        expected += hex;
    }
    EXPECT_EQ(std::string(TSimpleHttp::UrlEncode(special.c_str()).CStr()), expected);
    // Control characters and bytes above 0x7F pass through unchanged, so UTF-8 text is not escaped
    // by this function.
    const std::string kept = "azAZ09~*-_.!'()\x01\t\x7f\x80\xC3\xA9\xFF";
    EXPECT_EQ(std::string(TSimpleHttp::UrlEncode(kept.c_str()).CStr()), kept);
    EXPECT_EQ(TSimpleHttp::UrlEncode(TString()).Length(), 0);
    // Only a URL that begins "https:" in small letters asks for the relaxed checks.
    EXPECT_TRUE(TSimpleHttpRequest::IsHttps("https://a/"));
    EXPECT_FALSE(TSimpleHttpRequest::IsHttps("HTTPS://a/"));
    EXPECT_FALSE(TSimpleHttpRequest::IsHttps(" https://a/"));
}

}  // namespace
