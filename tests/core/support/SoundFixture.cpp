#include "tests/core/support/SoundFixture.h"

#include "core/base/Log.h"
#include "core/files/FileNameMap.h"
#include "core/settings/Config.h"
#include "core/sound/OggDataSource.h"

#include <algorithm>
#include <cstring>

SoundTest::SoundTest()
{
    SetDefaultTimerSource(&timer);
    TAssetManager::SetInstance(&assets);
    RegisterOggDataSourceBuilder();
    SetLogFolder((host.Root() + "/log").c_str());
    ISoundManager::SetInstance(&manager);
    manager.Init(0);
}

SoundTest::~SoundTest()
{
    ISoundManager::SetInstance(nullptr);
    SetLogFolder(nullptr);
    TAssetManager::SetInstance(nullptr);
    SetDefaultTimerSource(nullptr);
    ClearConfig();
}

void SoundTest::WriteAsset(const std::string& name, const std::string& bytes)
{
    WriteBytes(Work("assets/" + name), bytes);
    GetFileNameMap().Set(name.c_str(), Work("assets/" + name).c_str());
}

void SoundTest::Run(uint32_t ms, TSoundManager& passes)
{
    for (uint32_t step = TSoundManager::kThreadWakeMs; ms > 0; ms -= step) {
        step = std::min(step, ms);
        host.Clock().Advance(step);
        passes.ServiceStreams(true);
    }
}

std::string SoundTest::LogText() { return Exists(GetLogPath()) ? ReadBytes(GetLogPath()) : ""; }

int SoundTest::LogCount(const std::string& line)
{
    std::string text = LogText();
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

uint32_t TPatternSource::Read(void* destination, uint32_t position, uint32_t count)
{
    uint32_t end = std::min<uint32_t>(mBytes, deliverable);
    if (position >= end)
        return 0;
    count = std::min(count, end - position);
    auto* out = static_cast<uint8_t*>(destination);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t byte = position + i;
        uint16_t sample = static_cast<uint16_t>(SampleAt(byte / 2));
        out[i] = static_cast<uint8_t>(byte % 2 ? sample >> 8 : sample & 0xFF);
    }
    return count;
}
