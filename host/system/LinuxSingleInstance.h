#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "host/system/SingleInstance.h"

// A claim on a folder is an exclusive flock on the file "instance.lock" in
// that folder: every path to the folder reaches the same file, and every
// copy of the program a user runs reaches it, whatever its session or runtime
// folder. The kernel drops the lock when the process ends, however it ends,
// so a crashed copy never blocks the next start; the holder removes the file
// when it lets the claim go. Neither file is ever opened through a link:
// whatever is at the lock's name and is not a file (a link, a folder, a
// FIFO) is cleared away, told to the report of FileAtName.h, and the lock
// made anew. A call to the holder is the file "instance.call" beside it: the
// holder takes it by removing it.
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

    // The files of a claim on the folder; "" when the folder does not exist.
    static std::string LockPath(const std::string& folder);
    static std::string CallPath(const std::string& folder);

private:
    uint32_t mAnswerMs;
    std::map<std::string, int> mHeld;  // the folder's real path -> locked descriptor
};
