#include "host/system/FakeSingleInstance.h"

#include <cerrno>
#include <filesystem>

namespace {

// Claims go by the folder itself, as the real ones do, whatever path names it.
std::string RealFolder(const std::string& folder)
{
    std::error_code error;
    std::string real = std::filesystem::weakly_canonical(folder, error).string();
    if (error)
        return folder;
    while (real.size() > 1 && real.back() == '/')
        real.pop_back();
    return real;
}

}  // namespace

TFakeSingleInstance::TFakeSingleInstance(std::shared_ptr<TFakeInstanceRegistry> registry)
    : mRegistry(std::move(registry))
{}

TFakeSingleInstance::~TFakeSingleInstance()
{
    for (const std::string& real : mHeld)
        mRegistry->holders.erase(real);
}

EInstanceResult TFakeSingleInstance::TryAcquire(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    if (mRegistry->failing) {
        errno = ENOLCK;
        return EInstanceResult::Failed;
    }
    if (mRegistry->holders.count(real))
        return EInstanceResult::AlreadyRunning;
    mRegistry->holders[real] = this;
    mHeld.insert(real);
    return EInstanceResult::Acquired;
}

void TFakeSingleInstance::Release(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    if (!mHeld.erase(real))
        return;
    mRegistry->holders.erase(real);
}

bool TFakeSingleInstance::CallHolder(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    if (!mRegistry->holders.count(real) || !mRegistry->holdersAnswer)
        return false;
    ++mRegistry->calls[real];
    return true;
}

bool TFakeSingleInstance::TakeCall(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    auto call = mRegistry->calls.find(real);
    if (!mHeld.count(real) || call == mRegistry->calls.end() || call->second == 0)
        return false;
    --call->second;
    return true;
}
