// A stream of game-state names and values as the statistics handler reads
// them: one "name=value" pair per line, the clock moving on by 7.9 s with
// each (the names that choose the files' folder and name are left out).
// Whatever the stream, the handler must not fail, and a block it left
// open must close on an "end-" name.
#include "core/base/Clock.h"
#include "core/online/BrinkwatchHandler.h"
#include "host/system/FakeClock.h"
#include "host/system/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TTempFolder folder;
    TFakeClock clock;
    TPlatformTimer timer(clock);
    {
        TBrinkwatchHandler handler(TMetricsServices{timer, clock});
        handler.SetState("userdatadir", folder.Path().c_str());
        const std::string stream(reinterpret_cast<const char*>(data), size);
        size_t start = 0;
        while (start < stream.size()) {
            size_t end = stream.find('\n', start);
            if (end == std::string::npos)
                end = stream.size();
            const std::string line = stream.substr(start, end - start);
            const size_t equals = line.find('=');
            const std::string name = line.substr(0, equals);
            const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
            clock.Advance(7919);
            // The names that choose where files go stay the harness's own.
            if (name == "userdatadir" || name == "outputfile") {
                start = end + 1;
                continue;
            }
            handler.SetState(name.c_str(), value.c_str());
            handler.GetState(name.c_str(), value.c_str());
            handler.QueryPauseGame();
            start = end + 1;
        }
        handler.SetState("end-fuzz", "");
        if (handler.SetState("fuzz-check", "1"))
            std::abort();  // still inside a block
        handler.Shutdown();
    }
    std::remove((folder.Path() + "/metrics.txt").c_str());
    std::remove((folder.Path() + "/time.dat").c_str());
    return 0;
}
