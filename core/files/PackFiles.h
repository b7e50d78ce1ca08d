#pragma once

#include <cstdint>
#include <memory>

#include "core/base/String.h"

class TFileMapData;
class TFileNameMap;

// Pack files ("QZPK"): a member count, a directory of (name, offset, size)
// and the members' bytes as they are. Each member is entered in the name map
// as "@pack:offset,size" and read straight from the pack's mapped view.

// One mounted pack; copies share the mapping.
class TFileMapHandler {
public:
    virtual ~TFileMapHandler();

    bool Map(const TString& path);
    // Drops this handler's share; handles still reading keep the view.
    void Unmap();
    const uint8_t* Data() const;
    const std::shared_ptr<TFileMapData>& GetMapping() const { return mData; }
    const TString& GetPath() const { return mPath; }

private:
    std::shared_ptr<TFileMapData> mData;
    TString mPath;
};

// Mounts every file of folder whose name contains ".qzp", in name order, so
// that later packs win over earlier ones.
void MountPacks(TString folder, TFileNameMap& map);

// Mounts one pack (again under its old index when the path is mounted
// already). Only members that lie wholly inside the file are entered.
void ReadPack(TFileNameMap& map, TString path);

int GetMountedPackCount();
// The mapping of a mounted pack; false for an unknown index. data is null
// when the pack could not be mapped. Holding it keeps the view mapped.
bool GetMountedPack(int index, std::shared_ptr<TFileMapData>& data);
void UnmountAllPacks();
