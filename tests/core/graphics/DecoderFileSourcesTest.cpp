/*
 * Checks that the PNG, JPEG and JPEG-2000 decoders give the same pixels wherever the file layer
 * finds the bytes. One 9 by 5 image per format is stored as a loose asset, as a pack member and as
 * a memory file, and the loose decode is the reference for the other two.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "tests/core/graphics/support/DecodedImage.h"
#include "tests/core/graphics/support/ImagePatterns.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/ImageWriters.h"
#include "tests/core/support/PackWriter.h"

namespace {

using DecoderFileSourcesTest = FileLayerTest;

// A loose file, a pack member and a memory file of the same bytes decode to
// the same buffer.
TEST_F(DecoderFileSourcesTest, DiskPackAndMemoryFilesDecodeAlike)
{
    TPngSpec png;
    png.width = 9;
    png.height = 5;
    png.rows = RgbPattern(9, 5);
    TJ2kSpec jp2;
    jp2.width = 9;
    jp2.height = 5;
    // Each component has 9 * 5 = 45 equal samples: 0, 40 and 80.
    for (int i = 0; i < 3; ++i)
        jp2.components.push_back({std::vector<int32_t>(45, 40 * i)});
    const struct {
        EImageFormat format;
        const char* extension;
        std::string bytes;
    } files[] = {
        {EImageFormat::kPng, ".png", WritePng(png)},
        {EImageFormat::kJpeg, ".jpg", WriteJpeg(9, 5, 3, RgbPattern(9, 5))},
        {EImageFormat::kJpeg2000, ".jp2", WriteJpeg2000(jp2)},
    };

    std::vector<TPackMember> members;
    for (const auto& file : files) {
        WriteBytes(Work(std::string("assets/loose") + file.extension), file.bytes);
        members.emplace_back(std::string("packed") + file.extension, file.bytes);
    }
    // The pack must be on disk before InitFileSystem, which makes its members known by their own
    // names.
    WriteBytes(Work("assets/images.qzp"), BuildPack(members));
    InitFileSystem(false, false);
    // The registered pointers stay valid because files lives until the end of the test.
    for (const auto& file : files)
        RegisterMemoryFile(TString("memory") + file.extension, file.bytes.data(), file.bytes.size());

    for (const auto& file : files) {
        const TDecodedImage loose = DecodeFile(file.format, (std::string("loose") + file.extension).c_str());
        ASSERT_TRUE(loose.ok) << file.extension;
        EXPECT_EQ(loose.size, 16u);
        for (const char* source : {"packed", "memory"}) {
            const TDecodedImage other = DecodeFile(file.format, (source + std::string(file.extension)).c_str());
            ASSERT_TRUE(other.ok) << source << file.extension;
            // All 16 rows are compared, so the filler outside the 9 by 5 image must match too.
            for (uint32_t y = 0; y < 16; ++y)
                ASSERT_EQ(other.Row(y), loose.Row(y)) << source << file.extension << " row " << y;
        }
    }
}

}  // namespace
