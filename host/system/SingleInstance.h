#pragma once
#include <string>

enum class EInstanceResult {
    Acquired,        // this process holds the folder now
    AlreadyRunning,  // another live process holds it
    Failed,          // the check itself failed (errno set): whether another holds it is unknown
};

// What a look at a claimed folder found.
enum class EClaimCheck {
    Kept,           // the folder at the path is the one held
    Moved,          // another folder stands at the path: the claim moved to it, and let the old one go
    HeldElsewhere,  // another folder stands at the path, held by another process: the claim stays on the old one
    Unreachable,    // no folder at the path, or it could not be claimed, or none is claimed by that path (errno set)
};

// A process-wide claim on a folder (a named mutex named after the folder):
// one process at a time holds it, whatever path each names the folder by
// (links, "." and ".." lead to the same claim), and it is released when the
// process ends. A process that finds the folder claimed can call its holder,
// whose windows it cannot reach itself, so that the holder comes to the front.
// Its calls may come from several threads; whatever it tells the report of
// FileAtName.h it tells holding no lock of its own.
class ISingleInstance {
public:
    virtual ~ISingleInstance() = default;  // releases every claim

    virtual EInstanceResult TryAcquire(const std::string& folder) = 0;
    virtual void Release(const std::string& folder) = 0;

    // Whether the folder at the path it was claimed by is still the one
    // held. The folder may be moved away and another put in its place (a
    // copy, or a link to one) while the process runs: the claim then moves
    // to the folder at the path when no one holds it, and the call with it.
    // Writes nothing.
    virtual EClaimCheck CheckClaim(const std::string& folder) = 0;
    // Where the folder held by that claim is now, wherever it was moved; ""
    // when it was removed, or when none is held.
    virtual std::string HeldFolderPath(const std::string& folder) = 0;

    // Asks the holder of the folder to come forward: true once the holder
    // took the call, false when it did not within a short wait (it hangs,
    // or runs where this process cannot reach it).
    virtual bool CallHolder(const std::string& folder) = 0;
    // In the holder: true once for each call made since the last look. Its
    // looks keep the way open for the next call.
    virtual bool TakeCall(const std::string& folder) = 0;
};
