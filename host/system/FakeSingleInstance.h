#pragma once
#include <map>
#include <memory>
#include <string>

#include "host/system/SingleInstance.h"

// The folders claimed by all fake processes of one test, by their real paths.
struct TFakeInstanceRegistry {
    std::map<std::string, const void*> holders;  // folder -> holding process
    std::map<std::string, int> calls;            // folder -> calls not taken yet
    // folder -> how many times another folder was put in its place
    std::map<std::string, int> replacements;
    // folder -> where the one it replaced last lies now ("" : removed)
    std::map<std::string, std::string> movedTo;
    bool failing = false;       // every TryAcquire and CheckClaim fails
    bool holdersAnswer = true;  // false: no call is ever taken

    // Another folder stands at the path from now on, and the one before
    // lies at movedTo ("": removed): its holder's claim stays with that one
    // until the holder looks.
    void Replace(const std::string& folder, const std::string& movedTo = "");
};

// One "process" of a test. Make two over one registry to run two copies;
// destroying one is its process ending, which releases its claims.
class TFakeSingleInstance : public ISingleInstance {
public:
    explicit TFakeSingleInstance(
        std::shared_ptr<TFakeInstanceRegistry> registry = std::make_shared<TFakeInstanceRegistry>());
    ~TFakeSingleInstance() override;

    EInstanceResult TryAcquire(const std::string& folder) override;
    void Release(const std::string& folder) override;
    EClaimCheck CheckClaim(const std::string& folder) override;
    std::string HeldFolderPath(const std::string& folder) override;
    // Answered at once while holders answer, as by a holder that looks for
    // calls all the time; the call then waits for the holder's TakeCall.
    bool CallHolder(const std::string& folder) override;
    bool TakeCall(const std::string& folder) override;

    std::shared_ptr<TFakeInstanceRegistry> Registry() const { return mRegistry; }

private:
    // The folder at the path is no longer held by this process.
    void LetGo(const std::string& real);

    std::shared_ptr<TFakeInstanceRegistry> mRegistry;
    std::map<std::string, int> mHeld;  // folder -> the replacement it holds
};
