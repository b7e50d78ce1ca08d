#pragma once
#include <map>

#include "host/system/SingleInstance.h"

// A named claim is an exclusive flock on "<name>.lock" in the runtime folder
// ($XDG_RUNTIME_DIR, else /tmp). The kernel drops the lock when the process
// ends, however it ends, so a crashed copy never blocks the next start.
class TLinuxSingleInstance : public ISingleInstance {
public:
    // folder: where the lock files go; empty for the runtime folder.
    explicit TLinuxSingleInstance(std::string folder = "");
    ~TLinuxSingleInstance() override;

    EInstanceResult TryAcquire(const std::string& name) override;
    void Release(const std::string& name) override;

    std::string LockPath(const std::string& name) const;

private:
    std::string mFolder;
    std::map<std::string, int> mHeld;  // name -> locked descriptor
};
