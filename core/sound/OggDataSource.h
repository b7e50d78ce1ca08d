#pragma once
// Ogg Vorbis sound data, decoded by libvorbisfile through the framework's file
// layer: either straight from the file while it plays, or from a copy of the
// file in memory. The builder registered for "ogg" decodes short sounds whole
// into memory instead (TMemDataSource).

#include "core/sound/SoundDataSource.h"

#include <cstdint>
#include <memory>

struct OggVorbis_File;

class TOggDataSource : public TSoundDataSource {
public:
    TOggDataSource();
    ~TOggDataSource() override;

    // Opens the file, or the file with ".ogg" added: with stream the decoder
    // reads the file, otherwise a copy of it in memory. A missing file fails
    // quietly; one that is no usable Ogg Vorbis stream (mono or stereo, a
    // sane rate and length) fails with a log line.
    bool Open(const TString& name, bool stream);

    uint32_t Read(void* destination, uint32_t position, uint32_t count) override;
    uint64_t GetLength() const override { return mLength; }
    int GetRate() const override { return mRate; }
    int GetChannels() const override { return mChannels; }
    double GetDuration() const override { return mDuration; }

private:
    bool ReadHeader();

    int mRate = 0;
    int mChannels = 0;
    double mDuration = 0;
    uint64_t mLength = 0;
    std::unique_ptr<OggVorbis_File> mDecoder;
    uint32_t mPosition = 0;
    bool mPositionKnown = false;
    int mLink = 0;  // the chained stream the decoder is in
};

class TOggDataSourceBuilder : public TSoundDataSourceBuilder {
public:
    // Streamed: the file is decoded while it plays. In memory: sounds of two
    // seconds or more are decoded from a copy of the file while they play,
    // shorter ones (all, with "keepogguncompressed") are decoded whole now.
    std::shared_ptr<TSoundDataSource> Create(const TString& name, bool stream) override;
};

// Registers the builder for "ogg" (at start-up).
void RegisterOggDataSourceBuilder();
