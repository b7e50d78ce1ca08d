#include "host/system/FakeSingleInstance.h"

TFakeSingleInstance::TFakeSingleInstance(std::shared_ptr<TFakeInstanceRegistry> registry)
    : mRegistry(std::move(registry))
{}

TFakeSingleInstance::~TFakeSingleInstance()
{
    for (const std::string& name : mHeld)
        mRegistry->holders.erase(name);
}

EInstanceResult TFakeSingleInstance::TryAcquire(const std::string& name)
{
    if (mRegistry->failing)
        return EInstanceResult::Failed;
    if (mRegistry->holders.count(name))
        return EInstanceResult::AlreadyRunning;
    mRegistry->holders[name] = this;
    mHeld.insert(name);
    return EInstanceResult::Acquired;
}

void TFakeSingleInstance::Release(const std::string& name)
{
    if (!mHeld.erase(name))
        return;
    mRegistry->holders.erase(name);
}
