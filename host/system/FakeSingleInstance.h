#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/system/SingleInstance.h"

// The folders claimed by all fake processes of one test, by their real paths.
struct TFakeInstanceRegistry {
    std::map<std::string, const void*> holders;  // folder -> holding process
    std::map<std::string, int> calls;            // folder -> calls not taken yet
    bool failing = false;                        // every TryAcquire fails
    bool holdersAnswer = true;                   // false: no call is ever taken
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
    // Answered at once while holders answer, as by a holder that looks for
    // calls all the time; the call then waits for the holder's TakeCall.
    bool CallHolder(const std::string& folder) override;
    bool TakeCall(const std::string& folder) override;

    std::shared_ptr<TFakeInstanceRegistry> Registry() const { return mRegistry; }

private:
    std::shared_ptr<TFakeInstanceRegistry> mRegistry;
    std::set<std::string> mHeld;
};
