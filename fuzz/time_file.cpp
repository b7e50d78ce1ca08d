// "time.dat" as the statistics handler reads it: only a file of exactly four
// bytes gives the earlier play time; the handler's end writes four bytes
// back whatever was there.
#include "core/base/ByteOrder.h"
#include "core/base/Clock.h"
#include "core/online/BrinkwatchHandler.h"
#include "host/system/FakeClock.h"
#include "host/system/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TTempFolder folder;
    const std::string path = folder.Path() + "/time.dat";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TFakeClock clock;
    TPlatformTimer timer(clock);
    {
        TBrinkwatchHandler handler(TMetricsServices{timer, clock});
        handler.SetState("userdatadir", folder.Path().c_str());
        const uint32_t expected = size == 4 ? ReadLittleEndian32(data) : 0;
        if (handler.Recorder().GetEarlierPlayTime() != expected)
            std::abort();
        clock.Advance(1000);
    }
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (saved.size() != 4)
        std::abort();
    std::remove((folder.Path() + "/metrics.txt").c_str());
    return 0;
}
