#pragma once
#include "core/runtime/Asset.h"
#include "core/base/String.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

// The registry of live assets by name. It keeps weak references only, so a
// second request for a resource finds the live object, and the display can
// make every live asset drop and rebuild its device data around a reset.
// Main thread only.
class TAssetManager {
public:
    TAssetManager() = default;
    virtual ~TAssetManager() = default;
    TAssetManager(const TAssetManager&) = delete;
    TAssetManager& operator=(const TAssetManager&) = delete;

    // The platform's manager; null while no platform has installed one.
    static TAssetManager* GetInstance();
    static void SetInstance(TAssetManager* manager);

    // The live asset of the name, or an empty reference. A name that was not
    // there gets an empty entry.
    std::shared_ptr<TAsset> Find(const TString& name);
    // The entry of the name refers weakly to the asset.
    void Store(const TString& name, const std::shared_ptr<TAsset>& asset);
    void Erase(const TString& name);
    // Entries, live or not.
    int GetCount() const { return int(mRegistry.size()); }
    // A strong reference to every live asset: held, it keeps them from
    // being made again when next asked for.
    std::vector<std::shared_ptr<TAsset>> LiveAssets() const;

    // ReleaseResources on every live asset; dead and empty entries go.
    void ReleaseAll();
    // RestoreResources on every live asset.
    void RestoreAll();

    // True the first time in the run that the line (naming a file that
    // cannot be used, missing or damaged) is to be told, and always while no
    // manager is installed: a screen asks for its pictures, sounds and
    // scripts again each time it is shown, and the log tells each once.
    static bool IsFirstTold(const TString& line);
    // Logs the line when IsFirstTold.
    static void LogOnce(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    template <typename Operation> void ForEachLive(Operation operation, bool removeDead);

    std::map<TString, std::weak_ptr<TAsset>> mRegistry;
    std::set<TString> mTold;
};
