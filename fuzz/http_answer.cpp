// Arbitrary bytes served raw from the loopback address as the answer to the
// HTTP client's GET, kept in memory or written to a file (the first byte
// chooses): the request ends with status 1 or 2 within its limits, and a
// memory answer never passes its bound.
#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/online/HttpService.h"
#include "core/online/SimpleHttp.h"
#include "host/net/FakeHttpServer.h"
#include "host/net/LinuxHttpTransport.h"
#include "host/system/FakeHost.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct TSetup {
    TFakeHost host;
    TLinuxHttpTransport transport;
    THttpService service{transport, Limits()};

    static THttpLimits Limits()
    {
        THttpLimits limits;
        limits.stallLimitMs = 1000;
        limits.maxAnswerBytes = 4096;
        return limits;
    }
    TSetup()
    {
        SetFileSystemHost(&host.Files(), &host.Folders());
        std::string user;
        host.Folders().GetSpecialFolder(ESpecialFolder::UserData, true, user);
        SetDataFolders(user.c_str(), user.c_str(), user.c_str());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static TSetup setup;
    const bool toFile = data[0] & 1;
    TFakeHttpServer server({TFakeHttpServer::TAnswer{std::string(reinterpret_cast<const char*>(data) + 1, size - 1)}},
                           3000);
    TSimpleHttp client(setup.service);
    client.SetUrl(server.Url("/a").c_str(), false, toFile ? "user:answer.bin" : "");
    client.Start(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client.GetStatus() == IHttpRequest::Running && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int status = client.GetStatus();
    if (status != IHttpRequest::Done && status != IHttpRequest::Failed)
        std::abort();
    if (client.GetAnswer().size() > TSetup::Limits().maxAnswerBytes)
        std::abort();
    return 0;
}
