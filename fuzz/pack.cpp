// Mounts the input as a pack file and reads every member it registers, in
// binary and text mode, with seeks around the ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/files/FileNameMap.h"
#include "core/files/FlatFileMap.h"
#include "core/files/PackFiles.h"

namespace {

char gFolder[] = "/tmp/fuzz_pack_XXXXXX";

void RemoveFolder()
{
    std::remove((std::string(gFolder) + "/input.qzp").c_str());
    rmdir(gFolder);
}

// A folder of this process's own, removed again when the run ends.
const std::string& PackPath()
{
    static const std::string path = [] {
        if (!mkdtemp(gFolder))
            std::abort();
        std::atexit(RemoveFolder);
        return std::string(gFolder) + "/input.qzp";
    }();
    return path;
}

void ReadMember(const TString& location, int mode)
{
    TFlatFileMap member;
    if (!member.Open(location, mode))
        return;
    uint8_t buffer[4096];
    while (member.Read(buffer, sizeof buffer) > 0) {
    }
    member.Seek(-1, 2);
    member.Read(buffer, 2);
    member.Unget();
    member.Seek(-7, 0);
    member.Read(buffer, sizeof buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(PackPath().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    TFileNameMap map;
    ReadPack(map, TString("::") + PackPath().c_str());
    TString name;
    while (map.NextUnder("", name, true)) {
        TString location;
        if (map.Find(name, location)) {
            ReadMember(location, 0);
            ReadMember(location, 1);
        }
    }
    UnmountAllPacks();
    return 0;
}
