/*
 * Mounts packs by reading each directory through an ordinary file handle, entering the accepted
 * members in the name map, and then mapping the file and storing its handler in a list guarded by
 * a mutex. The index written into the member names is the handler's position in that list.
 * Handlers are therefore replaced in place or appended, and the list shrinks only when all packs
 * are unmounted.
 */
#include "core/files/PackFiles.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/base/ByteOrder.h"
#include "core/files/DirIterator.h"
#include "core/files/File.h"
#include "core/files/FileMapData.h"
#include "core/files/FileNameMap.h"
#include "core/base/Log.h"

namespace {

std::mutex gPacksMutex;
std::vector<TFileMapHandler> gPacks;

bool ReadExactly(TFile& file, void* buffer, uint32_t count) { return file.Read(buffer, count) == count; }

// Enters the members of the directory that lie wholly inside the file; the
// directory ends at its stated count or at the first entry cut short.
void ReadDirectory(TFile& file, TFileNameMap& map, int index, const TString& path)
{
    const int64_t fileLength = file.Length();
    uint8_t countBytes[4];
    if (!ReadExactly(file, countBytes, 4))
        return;
    // A count with its top bit set turns negative, so the loop does not run and no member is
    // entered.
    const auto count = static_cast<int32_t>(ReadLittleEndian32(countBytes));
    int skipped = 0;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t nameLength = 0;
        char name[256];
        uint8_t place[8];
        if (!ReadExactly(file, &nameLength, 1) || !ReadExactly(file, name, nameLength) ||
            !ReadExactly(file, place, 8)) {
            ++skipped;
            break;
        }
        // Widened to 64 bits so that the sum below cannot overflow: 2147483647 + 2147483647 gives
        // 4294967294 and compares correctly with the file length.
        const int64_t offset = static_cast<int32_t>(ReadLittleEndian32(place));
        const int64_t size = static_cast<int32_t>(ReadLittleEndian32(place + 4));
        // A NUL would cut the name short, so the member would take another
        // member's name (or the empty name).
        if (nameLength == 0 || std::memchr(name, 0, nameLength) || offset < 0 || size < 0 ||
            offset + size > fileLength) {
            // This entry was read whole, so the next one starts where expected and the loop can go
            // on; after a short read it has to stop.
            ++skipped;
            continue;
        }
        map.Set(TString(name, nameLength),
                TString::Format("@%d:%ld,%ld", index, static_cast<long>(offset), static_cast<long>(size)));
    }
    if (skipped > 0)
        TraceLog("Pack %s has a damaged directory; its damaged entries were skipped", path.CStr());
}

}  // namespace

TFileMapHandler::~TFileMapHandler() = default;

bool TFileMapHandler::Map(const TString& path)
{
    mPath = path;
    auto data = std::make_shared<TFileMapData>();
    if (!data->Open(path)) {
        mData.reset();
        return false;
    }
    mData = std::move(data);
    return true;
}

void TFileMapHandler::Unmap() { mData.reset(); }

const uint8_t* TFileMapHandler::Data() const { return mData ? mData->Data() : nullptr; }

void MountPacks(TString folder, TFileNameMap& map)
{
    std::vector<TString> names;
    TDirIterator listing;
    listing.Open(folder.CStr());
    TString name;
    while (listing.Next(name))
        if (std::strstr(name.CStr(), ".qzp"))
            names.push_back(name);
    std::sort(names.begin(), names.end());
    for (const TString& pack : names)
        ReadPack(map, "::" + folder + "/" + pack);
}

void ReadPack(TFileNameMap& map, TString path)
{
    int index;
    {
        std::lock_guard<std::mutex> lock(gPacksMutex);
        // A new path takes the index one past the end, where push_back will place it.
        index = static_cast<int>(gPacks.size());
        for (size_t i = 0; i < gPacks.size(); ++i) {
            if (gPacks[i].GetPath() == path) {
                index = static_cast<int>(i);
                // When the open or the magic check below fails, the slot keeps its path without a
                // mapping, and GetMountedPack then returns true with null data.
                gPacks[i].Unmap();
                break;
            }
        }
    }

    TFile file;
    if (!file.Open(path, 0))
        return;
    char magic[4];
    if (!ReadExactly(file, magic, 4) || std::memcmp(magic, "QZPK", 4) != 0)
        return;
    ReadDirectory(file, map, index, path);
    file.Close();

    TFileMapHandler handler;
    // A pack that cannot be mapped is still stored: its members already carry this index, and the
    // next pack must not take it.
    if (!handler.Map(path))
        TraceLog("Failed to open flat file %s", path.CStr());

    std::lock_guard<std::mutex> lock(gPacksMutex);
    if (index < static_cast<int>(gPacks.size()))
        gPacks[index] = handler;
    else
        gPacks.push_back(handler);
}

int GetMountedPackCount()
{
    std::lock_guard<std::mutex> lock(gPacksMutex);
    return static_cast<int>(gPacks.size());
}

bool GetMountedPack(int index, std::shared_ptr<TFileMapData>& data)
{
    std::lock_guard<std::mutex> lock(gPacksMutex);
    if (index < 0 || index >= static_cast<int>(gPacks.size()))
        return false;
    // Copied under the lock, so the caller's share outlasts a later UnmountAllPacks.
    data = gPacks[index].GetMapping();
    return true;
}

void UnmountAllPacks()
{
    std::lock_guard<std::mutex> lock(gPacksMutex);
    gPacks.clear();
}
