#pragma once
// The statistics handler on a fake clock, in a temporary user folder: the
// platform timer is the fake clock's time, the local time is UTC and starts
// at 09.12.2026 14:03:07, and the graphics device and the report writer are
// fakes.

#include "core/base/Clock.h"
#include "core/online/GraphicsCaps.h"
#include "core/online/MetricsServices.h"
#include "core/online/PostMetricsHandler.h"
#include "tests/core/support/FileTestHost.h"

#include <memory>
#include <string>
#include <vector>

class TFakeGraphicsCaps : public IGraphicsDeviceCaps {
public:
    Result result = Filled;
    TGraphicsCaps caps;
    Result QueryCaps(TGraphicsCaps& out) override
    {
        out = caps;
        return result;
    }
};

class MetricsFixture : public FileLayerTest {
protected:
    MetricsFixture();

    TMetricsServices Services() { return {timer, host.Clock(), graphics.get(), &host.Diagnostics()}; }
    // A new handler of that kind that has been told the user folder.
    void StartSession(bool postMetrics = false);
    // The handler's shutdown and deletion, as the game state does them.
    void EndSession();

    void At(uint32_t ms) { host.Clock().SetTime(ms); }
    bool Set(const char* name, const char* value) { return handler->SetState(name, value); }
    std::string Get(const char* name, const char* value = "") { return handler->GetState(name, value); }
    // Sends "begin-status" and the adds as one definition, then its end.
    void Define(const char* begin, const char* blockName, const std::vector<std::pair<const char*, const char*>>& adds);

    std::string MetricsPath() { return UserFolder() + "/metrics.txt"; }
    std::string TimePath() { return UserFolder() + "/time.dat"; }
    // The statistics file's lines without their CR LF.
    std::vector<std::string> Lines();
    // The same with the three timestamp columns taken out.
    std::vector<std::string> Records();

    // Made at time 0, so the platform time is the clock's.
    TPlatformTimer timer{host.Clock()};
    // Null: a machine without a graphics device.
    std::unique_ptr<TFakeGraphicsCaps> graphics = std::make_unique<TFakeGraphicsCaps>();
    std::unique_ptr<TMetricsGameStateHandler> handler;
};

// 09.12.2026 14:03:07 UTC.
constexpr std::time_t kWallTime = 1796824987;
