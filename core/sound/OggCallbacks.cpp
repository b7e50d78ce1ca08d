/*
 * Adapts a TFile and a memory copy to the read, seek, tell and close functions libvorbisfile
 * calls. Each set gets its object back as an untyped pointer, so the table passed at opening must
 * match the object. The two differ on seeks out of range: the file refuses them, the memory clamps
 * them.
 */
#include "core/sound/OggCallbacks.h"

#include "core/files/File.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Whole items of size bytes within count items and limit bytes.
size_t ItemsWithin(size_t size, size_t count, size_t limit) { return std::min(count, limit / size); }

size_t ReadFromFile(void* data, size_t size, size_t count, void* source)
{
    if (size == 0 || count == 0)
        return 0;
    auto* file = static_cast<TFile*>(source);
    // The cap keeps the byte count, and the step back below, within the 32-bit signed range.
    size_t items = ItemsWithin(size, count, INT32_MAX);
    uint32_t got = file->Read(data, static_cast<uint32_t>(items * size));
    // A partial item is left for the next read.
    uint32_t partial = got % size;
    // With size 4 and 10 bytes read, it steps back 2 and reports 2 items.
    if (partial)
        file->Seek(-static_cast<int32_t>(partial), kSeekCurrent);
    return got / size;
}

int SeekInFile(void* source, ogg_int64_t offset, int origin)
{
    auto* file = static_cast<TFile*>(source);
    int64_t base = origin == SEEK_CUR ? file->Tell() : origin == SEEK_END ? file->Length() : 0;
    int64_t target = base + offset;
    if (target < 0 || target > file->Length())
        return -1;
    file->Seek(static_cast<int32_t>(target), kSeekStart);
    // The position is read back, so a seek that did not arrive is reported as failed.
    return file->Tell() == target ? 0 : -1;
}

long TellInFile(void* source) { return static_cast<TFile*>(source)->Tell(); }

int CloseFile(void* source)
{
    delete static_cast<TFile*>(source);
    return 0;
}

size_t ReadFromMemory(void* data, size_t size, size_t count, void* source)
{
    if (size == 0 || count == 0)
        return 0;
    auto* memory = static_cast<TOggMemory*>(source);
    // Reads and seeks keep the position within the size, so this cannot wrap.
    size_t items = ItemsWithin(size, count, memory->bytes.size() - memory->position);
    if (items == 0)
        return 0;
    std::memcpy(data, memory->bytes.data() + memory->position, items * size);
    memory->position += items * size;
    return items;
}

int SeekInMemory(void* source, ogg_int64_t offset, int origin)
{
    auto* memory = static_cast<TOggMemory*>(source);
    int64_t size = static_cast<int64_t>(memory->bytes.size());
    int64_t base;
    switch (origin) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = static_cast<int64_t>(memory->position);
        break;
    case SEEK_END:
        base = size;
        break;
    default:
        return -1;
    }
    // With 100 bytes, offset 20 from position 90 gives 110 and lands on 100, the end.
    memory->position = static_cast<size_t>(std::clamp<int64_t>(base + offset, 0, size));
    return 0;
}

long TellInMemory(void* source) { return static_cast<long>(static_cast<TOggMemory*>(source)->position); }

int CloseMemory(void* source)
{
    delete static_cast<TOggMemory*>(source);
    return 0;
}

}  // namespace

// The member order of ov_callbacks is read, seek, close, tell.
const ov_callbacks kOggFileCallbacks{ReadFromFile, SeekInFile, CloseFile, TellInFile};
const ov_callbacks kOggMemoryCallbacks{ReadFromMemory, SeekInMemory, CloseMemory, TellInMemory};
