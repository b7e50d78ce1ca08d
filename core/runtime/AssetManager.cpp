#include "core/runtime/AssetManager.h"

#include <cstdarg>

#include "core/base/Log.h"

namespace {

TAssetManager* gInstance = nullptr;

}  // namespace

TAssetManager* TAssetManager::GetInstance() { return gInstance; }

void TAssetManager::SetInstance(TAssetManager* manager) { gInstance = manager; }

std::shared_ptr<TAsset> TAssetManager::Find(const TString& name) { return mRegistry[name].lock(); }

void TAssetManager::Store(const TString& name, const std::shared_ptr<TAsset>& asset) { mRegistry[name] = asset; }

void TAssetManager::Erase(const TString& name) { mRegistry.erase(name); }

std::vector<std::shared_ptr<TAsset>> TAssetManager::LiveAssets() const
{
    std::vector<std::shared_ptr<TAsset>> live;
    for (const auto& [name, asset] : mRegistry)
        if (std::shared_ptr<TAsset> held = asset.lock())
            live.push_back(std::move(held));
    return live;
}

bool TAssetManager::IsFirstTold(const TString& line) { return !gInstance || gInstance->mTold.insert(line).second; }

void TAssetManager::LogOnce(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const TString line = TString::FormatV(format, args);
    va_end(args);
    if (IsFirstTold(line))
        TraceLog("%s", line.CStr());
}

// The strong reference held during each call keeps the asset alive while its
// own operation runs, even when that operation drops the last other
// reference. The walk finds its place again by name after every call, since
// an operation (or an asset destroyed when the reference is dropped) may
// erase entries or add new ones.
template <typename Operation> void TAssetManager::ForEachLive(Operation operation, bool removeDead)
{
    auto entry = mRegistry.begin();
    while (entry != mRegistry.end()) {
        std::shared_ptr<TAsset> asset = entry->second.lock();
        if (!asset) {
            entry = removeDead ? mRegistry.erase(entry) : std::next(entry);
            continue;
        }
        const TString name = entry->first;
        operation(*asset);
        asset.reset();
        entry = mRegistry.upper_bound(name);
    }
}

void TAssetManager::ReleaseAll()
{
    ForEachLive([](TAsset& asset) { asset.ReleaseResources(); }, true);
}

void TAssetManager::RestoreAll()
{
    ForEachLive([](TAsset& asset) { asset.RestoreResources(); }, false);
}
