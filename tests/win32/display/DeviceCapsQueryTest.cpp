// The device capabilities the statistics report writes: those of the primary
// adapter's hardware device, or none when the device gives no objects.

#include "host/graphics/device/SoftGraphicsDevice.h"
#include "win32/display/DeviceCapsQuery.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs one capability query per case against a software graphics device. The case first arranges
// the adapter, then the query fills a record that already holds a stray value, and the outcome is
// compared with the case. The record is examined only after a Filled result.
struct TCapsCase {
    const char* name;
    std::function<void(TSoftGraphicsDevice&)> arrange;
    IGraphicsDeviceCaps::Result result;
    // Expected for the height too, so a case must give both the same limit.
    uint32_t maxTextureWidth;
    bool hardwareRasteriser;
};

class DeviceCapsQuery : public ::testing::TestWithParam<TCapsCase> {};

TEST_P(DeviceCapsQuery, AsksTheHardwareDeviceOfThePrimaryAdapter)
{
    TSoftGraphicsDevice device;
    GetParam().arrange(device);
    TDeviceCapsQuery query(device);
    TGraphicsCaps caps;
    // A leftover value: the later check for 0 shows that the query overwrites or clears what the
    // caller's record held.
    caps.pixelShaderVersion = 7;
    ASSERT_EQ(query.QueryCaps(caps), GetParam().result);
    // Without a Filled result the case's width and rasteriser flag are placeholders that nothing
    // compares.
    if (GetParam().result != IGraphicsDeviceCaps::Filled)
        return;
    EXPECT_EQ(caps.maxTextureWidth, GetParam().maxTextureWidth);
    EXPECT_EQ(caps.maxTextureHeight, GetParam().maxTextureWidth);
    EXPECT_EQ((caps.devCaps & D3DDEVCAPS_HWRASTERIZATION) != 0, GetParam().hardwareRasteriser);
    EXPECT_EQ(caps.pixelShaderVersion, 0u);
    // Whatever surfaces the query made to reach the device must be gone while the query object is
    // still alive.
    EXPECT_EQ(device.Control().LiveSurfaces(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceCapsQuery,
    ::testing::Values(TCapsCase{"default", [](TSoftGraphicsDevice&) {}, IGraphicsDeviceCaps::Filled, 2048, true},
                      TCapsCase{"largeTextures",
                                [](TSoftGraphicsDevice& d) {
                                    d.Control().Adapter().textures.maxWidth = 4096;
                                    d.Control().Adapter().textures.maxHeight = 4096;
                                },
                                IGraphicsDeviceCaps::Filled, 4096, true},
                      // Without a hardware device the capabilities stay zero.
                      TCapsCase{"softwareOnly", [](TSoftGraphicsDevice& d) { d.Control().Adapter().devices.resize(1); },
                                IGraphicsDeviceCaps::Filled, 0, false},
                      TCapsCase{
                          "noDirectDraw",
                          [](TSoftGraphicsDevice& d) { d.Control().FailCall("DirectDrawCreateEx", 1, DDERR_GENERIC); },
                          IGraphicsDeviceCaps::Unavailable, 0, false}),
    [](const ::testing::TestParamInfo<TCapsCase>& info) { return std::string(info.param.name); });

}  // namespace
