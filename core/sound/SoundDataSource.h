#pragma once
// A sound's decoded PCM (16-bit signed little-endian samples, channels
// interleaved), read from any byte position; and the builders that make
// sources for the file extensions registered with them.

#include "core/base/String.h"

#include <cstdint>
#include <memory>

class TSoundDataSource {
public:
    virtual ~TSoundDataSource() = default;

    // Copies up to count bytes from the byte position; fewer only at the end
    // of the data.
    virtual uint32_t Read(void* destination, uint32_t position, uint32_t count) = 0;
    // Total PCM bytes.
    virtual uint64_t GetLength() const = 0;
    virtual int GetRate() const = 0;
    virtual int GetChannels() const = 0;
    // Seconds.
    virtual double GetDuration() const = 0;
};

class TSoundDataSourceBuilder {
public:
    virtual ~TSoundDataSourceBuilder() = default;
    // A source over the named file, empty when the file cannot be used. With
    // stream the sound is decoded from the file while it plays.
    virtual std::shared_ptr<TSoundDataSource> Create(const TString& name, bool stream) = 0;
};

// The builder of an extension (without the dot); a later one replaces an
// earlier one. Builders are not owned.
void RegisterSoundDataSourceBuilder(const TString& extension, TSoundDataSourceBuilder* builder);

// The source of a name with a registered extension; otherwise of the first
// existing file named name + "." + a registered extension, in the order of
// the extensions ("music/theme" opens "music/theme.ogg"). Empty when none.
std::shared_ptr<TSoundDataSource> OpenSoundDataSource(const TString& name, bool stream);
