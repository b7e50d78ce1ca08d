/*
 * Connects the sound code's globals to a fake clock and the fixture's own managers, and clears
 * them again on the way out. Tests move time with Advance, which runs a pass after each step, and
 * TPatternSource supplies samples that can be worked out from their index.
 */
#include "tests/core/support/SoundFixture.h"

#include "core/base/Log.h"
#include "core/files/FileNameMap.h"
#include "core/settings/Config.h"
#include "core/sound/OggDataSource.h"
#include "tests/support/FileContents.h"

#include <algorithm>
#include <cstring>

SoundFilesTest::SoundFilesTest()
{
    SetDefaultTimerSource(&timer);
    TAssetManager::SetInstance(&assets);
    RegisterOggDataSourceBuilder();
    SetLogFolder((host.Root() + "/log").c_str());
}

SoundFilesTest::~SoundFilesTest()
{
    SetLogFolder(nullptr);
    TAssetManager::SetInstance(nullptr);
    SetDefaultTimerSource(nullptr);
    ClearConfig();
}

void SoundFilesTest::WriteAsset(const std::string& name, const std::string& bytes)
{
    WriteBytes(Work("assets/" + name), bytes);
    GetFileNameMap().Set(name.c_str(), Work("assets/" + name).c_str());
}

void SoundFilesTest::Advance(uint32_t ms, uint32_t step, const std::function<void()>& pass)
{
    for (; ms > 0; ms -= step) {
        // The last step is cut to what is left, so ms ends at exactly 0 and does not wrap: 25 ms
        // in steps of 10 gives passes at 10, 20 and 25. The step must be above 0 or the loop would
        // not end.
        step = std::min(step, ms);
        host.Clock().Advance(step);
        pass();
    }
}

std::string SoundFilesTest::LogText() { return Exists(GetLogPath()) ? FileContents(GetLogPath()) : ""; }

int SoundFilesTest::LogCount(const std::string& line)
{
    std::string text = LogText();
    int count = 0;
    // Searching again one character further on also counts matches that overlap: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

SoundTest::SoundTest()
{
    ISoundManager::SetInstance(&manager);
    manager.Init();
}

SoundTest::~SoundTest() { ISoundManager::SetInstance(nullptr); }

uint32_t TPatternSource::Read(void* destination, uint32_t position, uint32_t count)
{
    uint32_t end = std::min<uint32_t>(mBytes, deliverable);
    // Also keeps the subtraction below from wrapping when the position is past the end.
    if (position >= end)
        return 0;
    count = std::min(count, end - position);
    auto* out = static_cast<uint8_t*>(destination);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t byte = position + i;
        // Works byte by byte, low byte first, so a read may start in the middle of a sample.
        // Sample 299 is 300, so bytes 598 and 599 are 2C and 01.
        uint16_t sample = static_cast<uint16_t>(SampleAt(byte / 2));
        out[i] = static_cast<uint8_t>(byte % 2 ? sample >> 8 : sample & 0xFF);
    }
    return count;
}
