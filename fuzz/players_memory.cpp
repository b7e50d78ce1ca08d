// The players' memory ("players.memory") read from any bytes: no crash or
// over-read; a memory read whole is written back to the same bytes, and
// anything else reads as a memory that knows nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/shell/PlayersMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TPlayersMemory memory;
    if (!TPlayersMemory::Decode(data, size, memory)) {
        if (memory.IsKnown() || memory.Encode() != TPlayersMemory().Encode())
            std::abort();
        return 0;
    }
    const std::vector<uint8_t> again = memory.Encode();
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) {
        // The texts told and the deleted files are kept in order: a file
        // holding them in another order reads, and writes back sorted.
        TPlayersMemory reread;
        if (!TPlayersMemory::Decode(again.data(), again.size(), reread) || reread.Encode() != again)
            std::abort();
    }
    return 0;
}
