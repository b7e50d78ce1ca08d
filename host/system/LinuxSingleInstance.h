#pragma once
#include <cstdint>
#include <map>
#include <string>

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
// so that the next call gets through.
class TLinuxSingleInstance : public ISingleInstance {
public:
    // How long a caller waits for the holder to take its call.
    static constexpr uint32_t kAnswerMs = 2000;

    explicit TLinuxSingleInstance(uint32_t answerMs = kAnswerMs);
    ~TLinuxSingleInstance() override;

    // The folder is made when missing.
    EInstanceResult TryAcquire(const std::string& folder) override;
    void Release(const std::string& folder) override;
    bool CallHolder(const std::string& folder) override;
    bool TakeCall(const std::string& folder) override;

    // The call file of a claim on the folder; "" when the folder does not exist.
    static std::string CallPath(const std::string& folder);

private:
    uint32_t mAnswerMs;
    std::map<std::string, int> mHeld;  // the folder's real path -> its locked descriptor
};
