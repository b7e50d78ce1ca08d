#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "host/system/SingleInstance.h"

// A claim on a folder is an exclusive flock on the folder itself, opened
// read-only: every path to the folder reaches the same lock, and every copy
// of the program a user runs reaches it, whatever its session or runtime
// folder. Nothing in the folder carries the claim, so no file removed,
// replaced or made unreadable there takes it away, and making it writes
// nothing. The kernel drops the lock when the process ends, however it ends,
// so a crashed copy never blocks the next start. A call to the holder is the
// file "instance.call" in the folder, made new by the caller, never through a
// link; the holder takes it by removing it, and clears whatever else stands
// at that name (a link, a folder, a FIFO), told to the report of FileAtName.h,
// so that the next call gets through. The claim follows the folder at the
// path it was made by: a look finds another folder there by its device and
// inode, and locks that one in its stead.
class TLinuxSingleInstance : public ISingleInstance {
public:
    // How long a caller waits for the holder to take its call.
    static constexpr uint32_t kAnswerMs = 2000;

    explicit TLinuxSingleInstance(uint32_t answerMs = kAnswerMs);
    ~TLinuxSingleInstance() override;

    // The folder is made when missing.
    EInstanceResult TryAcquire(const std::string& folder) override;
    void Release(const std::string& folder) override;
    EClaimCheck CheckClaim(const std::string& folder) override;
    std::string HeldFolderPath(const std::string& folder) override;
    bool CallHolder(const std::string& folder) override;
    bool TakeCall(const std::string& folder) override;

    // The call file of a claim on the folder; "" when the folder does not exist.
    static std::string CallPath(const std::string& folder);

private:
    struct THeld {
        std::string path;  // as the claim was made
        int fd;            // the folder's locked descriptor
    };

    // The claim made by that path, or else the one on the folder at it.
    THeld* Find(const std::string& folder);

    uint32_t mAnswerMs;
    // The claims are looked at from any thread that writes a file.
    std::mutex mLock;
    std::vector<THeld> mHeld;
};
