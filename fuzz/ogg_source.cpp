// Opens the input as an Ogg Vorbis file the two ways sounds are decoded while
// they play (through the file layer's callbacks, and through the memory
// callbacks over a copy), reads its PCM straight through and at jumps, and
// decodes it whole into memory as short sounds are.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/files/FileNameMap.h"
#include "core/files/MemoryFile.h"
#include "core/sound/MemDataSource.h"
#include "core/sound/OggDataSource.h"

namespace {

// Enough to pass many pages, little enough to keep a run short.
constexpr uint32_t kMaxRead = 1u << 21;

void ReadAround(TSoundDataSource& source)
{
    std::vector<uint8_t> piece(1u << 16);
    const uint32_t length = static_cast<uint32_t>(std::min<uint64_t>(source.GetLength(), UINT32_MAX));
    for (uint32_t position = 0; position < kMaxRead;) {
        uint32_t got = source.Read(piece.data(), position, static_cast<uint32_t>(piece.size()));
        if (got == 0)
            break;
        position += got;
    }
    for (uint32_t position : {length / 2, 0u, length > 100 ? length - 100 : 0u, length + 100, 3u})
        source.Read(piece.data(), position, 4096);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterMemoryFile("input.ogg", data, size);
    for (bool stream : {true, false}) {
        auto source = std::make_shared<TOggDataSource>();
        if (!source->Open("input.ogg", stream))
            continue;
        ReadAround(*source);
        if (std::shared_ptr<TMemDataSource> whole = TMemDataSource::Create(*source))
            ReadAround(*whole);
    }
    RegisterMemoryFile("input.ogg", nullptr, 0);
    return 0;
}
