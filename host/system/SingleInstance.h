#pragma once
#include <string>

enum class EInstanceResult {
    Acquired,        // this process holds the folder now
    AlreadyRunning,  // another live process holds it
    Failed,          // the check itself failed (errno set): whether another holds it is unknown
};

// A process-wide claim on a folder (a named mutex named after the folder):
// one process at a time holds it, whatever path each names the folder by
// (links, "." and ".." lead to the same claim), and it is released when the
// process ends. A process that finds the folder claimed can call its holder,
// whose windows it cannot reach itself, so that the holder comes to the front.
class ISingleInstance {
public:
    virtual ~ISingleInstance() = default;  // releases every claim

    virtual EInstanceResult TryAcquire(const std::string& folder) = 0;
    virtual void Release(const std::string& folder) = 0;

    // Asks the holder of the folder to come forward: true once the holder
    // took the call, false when it did not within a short wait (it hangs,
    // or runs where this process cannot reach it).
    virtual bool CallHolder(const std::string& folder) = 0;
    // In the holder: true once for each call made since the last look. Its
    // looks keep the way open for the next call.
    virtual bool TakeCall(const std::string& folder) = 0;
};
