#pragma once
#include <cstdint>
#include <map>

#include "host/system/SingleInstance.h"

// A named claim is an exclusive flock on "<name>.lock" in a folder that every
// copy of the program a user runs shares (the host services give the user's
// data folder, which holds the game's own). The kernel drops the lock when the
// process ends, however it ends, so a crashed copy never blocks the next
// start. A call to the holder is the file "<name>.call" in that folder: the
// holder takes it by removing it.
class TLinuxSingleInstance : public ISingleInstance {
public:
    // How long a caller waits for the holder to take its call.
    static constexpr uint32_t kAnswerMs = 2000;

    // folder: where the lock files go, made when missing; empty for the
    // runtime folder ($XDG_RUNTIME_DIR, else /tmp).
    explicit TLinuxSingleInstance(std::string folder = "", uint32_t answerMs = kAnswerMs);
    ~TLinuxSingleInstance() override;

    EInstanceResult TryAcquire(const std::string& name) override;
    void Release(const std::string& name) override;
    bool CallHolder(const std::string& name) override;
    bool TakeCall(const std::string& name) override;

    std::string LockPath(const std::string& name) const;
    std::string CallPath(const std::string& name) const;

private:
    std::string mFolder;
    uint32_t mAnswerMs;
    std::map<std::string, int> mHeld;  // name -> locked descriptor
};
