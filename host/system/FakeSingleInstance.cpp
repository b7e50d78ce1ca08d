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

bool TFakeSingleInstance::CallHolder(const std::string& name)
{
    if (!mRegistry->holders.count(name) || !mRegistry->holdersAnswer)
        return false;
    ++mRegistry->calls[name];
    return true;
}

bool TFakeSingleInstance::TakeCall(const std::string& name)
{
    auto call = mRegistry->calls.find(name);
    if (!mHeld.count(name) || call == mRegistry->calls.end() || call->second == 0)
        return false;
    --call->second;
    return true;
}
