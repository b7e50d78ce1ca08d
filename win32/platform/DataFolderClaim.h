#pragma once
// The claim on the user data folder for as long as the game runs: one copy
// writes one folder's files. The folder may be moved away while the game runs
// and another put in its place (a copy of it, or a link to a copy), which
// every write by path would reach: the claim follows the folder at its path
// when no one holds it, so that a copy started afterwards finds it claimed.
// When another copy holds that folder already, this one writes nothing more
// into it for the rest of the run (its older players' list would go over the
// other copy's), says so once in the log, which goes on in the folder it
// still holds, and once on the screen. A copy that may run beside others
// and finds the folder held, or cannot claim it, keeps out of it from the
// start.

#include "host/system/SingleInstance.h"

#include <mutex>
#include <string>

class TDataFolderClaim {
public:
    explicit TDataFolderClaim(ISingleInstance& instance) : mInstance(instance) {}

    // The claim at start-up; remembered when acquired.
    EInstanceResult Make(const std::string& folder);
    // This copy writes nothing into the folder for the whole run.
    void KeepOut(const std::string& folder);
    bool IsKeptOut();
    void Release();
    const std::string& Folder() const { return mFolder; }

    // Whether this copy may write into its folder now, after a look at the
    // claim. True without a claim; false (errno set) while no folder stands
    // at the path, for good once another copy holds the folder there, and
    // always when kept out.
    bool MayWrite();
    // The path is the claimed folder or lies below it.
    bool Covers(const std::string& path) const;
    // True once, after a look found the folder held by another copy.
    bool TakeLossToTell();
    // A second copy's call, taken; none once the folder is another's.
    bool TakeCall();

private:
    enum class EState { None, Held, Lost, KeptOut };

    ISingleInstance& mInstance;
    std::string mFolder;
    // Writes may come from other threads than the one that looks on its ticks.
    std::mutex mLock;
    EState mState = EState::None;
    bool mLossTold = false;
};
