#pragma once
#include <string>

enum class EInstanceResult {
    Acquired,        // this process holds the name now
    AlreadyRunning,  // another live process holds it
    Failed,          // the check itself failed; callers go on as the first copy
};

// A named, process-wide claim (a named mutex): released when the process ends.
class ISingleInstance {
public:
    virtual ~ISingleInstance() = default;  // releases every claim

    virtual EInstanceResult TryAcquire(const std::string& name) = 0;
    virtual void Release(const std::string& name) = 0;
};
