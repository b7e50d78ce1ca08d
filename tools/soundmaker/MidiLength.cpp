/*
 * Works out a MIDI file's playing time in two passes. MidiSeconds checks the header and hands each
 * track's bytes to ReadTrack, which adds up delta times and puts tempo changes into one map, keyed
 * by tick and shared between the tracks. Then the map is walked in tick order, each stretch turned
 * into seconds at the tempo in force. The second pass has to wait, because a tempo found in one
 * track applies to the others too.
 */
#include "tools/soundmaker/MidiLength.h"

#include <algorithm>
#include <map>

namespace {

// 120 quarter notes a minute, the standard's tempo until a file sets one.
constexpr uint32_t kDefaultQuarterMicroseconds = 500000;

// Reads bytes of one track, never past its end.
class TrackReader {
public:
    TrackReader(const uint8_t* begin, const uint8_t* end) : at(begin), end(end) {}

    bool AtEnd() const { return at >= end; }
    bool Byte(uint8_t& value)
    {
        if (at >= end)
            return false;
        value = *at++;
        return true;
    }
    // A variable-length quantity of at most four bytes.
    bool Quantity(uint32_t& value)
    {
        // Seven bits a byte, highest first, the top bit saying another follows: 0x81 0x48 gives 1
        // * 128 + 72 = 200. A fourth byte that still asks for more fails.
        value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t byte;
            if (!Byte(byte))
                return false;
            value = value << 7 | (byte & 0x7f);
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }
    bool Skip(uint32_t count)
    {
        if (uint64_t(end - at) < count)
            return false;
        at += count;
        return true;
    }
    const uint8_t* Here() const { return at; }

private:
    const uint8_t* at;
    const uint8_t* end;
};

uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The ticks a track lasts, and its tempo changes by tick.
bool ReadTrack(TrackReader track, uint64_t& ticks, std::map<uint64_t, uint32_t>& tempos, std::string& error)
{
    uint8_t status = 0;
    ticks = 0;
    while (!track.AtEnd()) {
        uint32_t delta;
        uint8_t byte;
        if (!track.Quantity(delta) || !track.Byte(byte)) {
            error = "a track ends inside an event";
            return false;
        }
        // Added before the event is looked at, so a tempo change lands on its own tick and the
        // wait before the end mark counts.
        ticks += delta;
        if (byte == 0xff) {
            uint8_t type;
            uint32_t length;
            if (!track.Byte(type) || !track.Quantity(length)) {
                error = "a meta event is cut short";
                return false;
            }
            const uint8_t* data = track.Here();
            if (!track.Skip(length)) {
                error = "a meta event runs past its track";
                return false;
            }
            // Microseconds per quarter note: 07 a1 20 is 500000. A later track's change at the
            // same tick replaces the earlier one.
            if (type == 0x51 && length == 3)
                tempos[ticks] = uint32_t(data[0]) << 16 | uint32_t(data[1]) << 8 | data[2];
            if (type == 0x2f)
                return true;
            continue;
        }
        if (byte == 0xf0 || byte == 0xf7) {
            uint32_t length;
            if (!track.Quantity(length) || !track.Skip(length)) {
                error = "a system exclusive event runs past its track";
                return false;
            }
            continue;
        }
        // Running status: a data byte reuses the last status.
        int dataBytes;
        if (byte & 0x80) {
            status = byte;
            // Program change (0xc0) and channel pressure (0xd0) carry one data byte; the mask
            // matches both.
            dataBytes = (status & 0xe0) == 0xc0 ? 1 : 2;
        } else {
            if (!status) {
                error = "data before any status";
                return false;
            }
            // The byte just read was already the first data byte, so one fewer remains.
            dataBytes = (status & 0xe0) == 0xc0 ? 0 : 1;
        }
        if (!track.Skip(uint32_t(dataBytes))) {
            error = "a channel event runs past its track";
            return false;
        }
    }
    return true;
}

}  // namespace

bool MidiSeconds(const std::vector<uint8_t>& bytes, double& seconds, std::string& error)
{
    if (bytes.size() < 14 || std::string(bytes.begin(), bytes.begin() + 4) != "MThd" || Read32(&bytes[4]) < 6) {
        error = "not a MIDI file";
        return false;
    }
    const size_t headerEnd = 8 + size_t(Read32(&bytes[4]));
    const uint16_t trackCount = uint16_t(bytes[10] << 8 | bytes[11]);
    const uint16_t division = uint16_t(bytes[12] << 8 | bytes[13]);
    // A set top bit means timing by SMPTE frames, not by quarter notes.
    if (headerEnd > bytes.size() || division == 0 || (division & 0x8000)) {
        error = "only files timed in ticks per quarter note";
        return false;
    }
    uint64_t lastTick = 0;
    std::map<uint64_t, uint32_t> tempos;
    size_t at = headerEnd;
    for (uint16_t i = 0; i < trackCount; ++i) {
        // The subtraction cannot wrap: at starts no further than the size, and each track's length
        // is checked before at moves on.
        if (bytes.size() - at < 8 || std::string(bytes.begin() + long(at), bytes.begin() + long(at) + 4) != "MTrk") {
            error = "a track is missing";
            return false;
        }
        const size_t length = Read32(&bytes[at + 4]);
        if (length > bytes.size() - at - 8) {
            error = "a track runs past the end";
            return false;
        }
        uint64_t ticks;
        if (!ReadTrack(TrackReader(&bytes[at + 8], &bytes[at + 8] + length), ticks, tempos, error))
            return false;
        lastTick = std::max(lastTick, ticks);
        at += 8 + length;
    }
    seconds = 0;
    uint64_t tick = 0;
    uint32_t quarter = kDefaultQuarterMicroseconds;
    // With 480 ticks a quarter, a change to 250000 at tick 960 and an end at 1920, the first 960
    // ticks make 1 s and the other 960 make 0.5 s.
    for (const auto& [changeTick, changeQuarter] : tempos) {
        if (changeTick >= lastTick)
            break;
        seconds += double(changeTick - tick) * quarter / 1e6 / division;
        tick = changeTick;
        quarter = changeQuarter;
    }
    seconds += double(lastTick - tick) * quarter / 1e6 / division;
    return true;
}
