#pragma once
// Reads a sound's PCM from its data source block by block for a stream,
// continuing from the start for looping sounds. What is not delivered of a
// block is silence.

#include "core/sound/SoundDataSource.h"

#include <cstdint>
#include <memory>

class TStreamSpooler {
public:
    explicit TStreamSpooler(std::shared_ptr<TSoundDataSource> source);

    // Fills count bytes at destination (zeros where the data ran out) and
    // tells how many came from the source. False when the data ended: for a
    // looping read only when the source delivers nothing from its start, so
    // that an empty or undecodable source cannot keep the read going.
    bool Read(uint32_t count, void* destination, uint32_t& delivered, bool loop);
    // Moves the read position to the time.
    void Seek(float seconds);
    void Rewind() { Seek(0); }
    float GetDuration() const;

private:
    bool Spool(uint8_t* out, uint32_t count, uint32_t& delivered, bool loop);

    std::shared_ptr<TSoundDataSource> mSource;
    uint32_t mPosition = 0;
};
