/*
 * Plays out folder claims between instances that share one registry. The registry knows who holds
 * each folder now, while mHeld records which replacement of the folder an instance claimed; a
 * difference between that number and the registry's count shows that the folder was swapped under
 * the claim. Folder arguments go through RealFolder first, so that different spellings meet at one
 * key.
 */
#include "host/system/FakeSingleInstance.h"

#include <cerrno>
#include <filesystem>

namespace {

// Claims go by the folder itself, as the real ones do, whatever path names it.
std::string RealFolder(const std::string& folder)
{
    // weakly_canonical also takes a path whose last parts do not exist yet; on an error the text
    // as given serves as the key.
    std::error_code error;
    std::string real = std::filesystem::weakly_canonical(folder, error).string();
    if (error)
        return folder;
    while (real.size() > 1 && real.back() == '/')
        real.pop_back();
    return real;
}

}  // namespace

void TFakeInstanceRegistry::Replace(const std::string& folder, const std::string& movedAway)
{
    const std::string real = RealFolder(folder);
    ++replacements[real];
    movedTo[real] = movedAway;
    // Only the registry's entry goes. The holder's mHeld keeps the old number, which is how
    // CheckClaim notices the swap.
    holders.erase(real);
}

TFakeSingleInstance::TFakeSingleInstance(std::shared_ptr<TFakeInstanceRegistry> registry)
    : mRegistry(std::move(registry))
{}

TFakeSingleInstance::~TFakeSingleInstance()
{
    for (const auto& held : mHeld)
        LetGo(held.first);
}

void TFakeSingleInstance::LetGo(const std::string& real)
{
    // After a Replace another instance may hold this path, and its claim must survive this one
    // letting go.
    auto holder = mRegistry->holders.find(real);
    if (holder != mRegistry->holders.end() && holder->second == this)
        mRegistry->holders.erase(holder);
}

EInstanceResult TFakeSingleInstance::TryAcquire(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    if (mRegistry->failing) {
        errno = ENOLCK;
        return EInstanceResult::Failed;
    }
    // This also answers an instance that already holds the folder: claims do not nest.
    if (mRegistry->holders.count(real))
        return EInstanceResult::AlreadyRunning;
    mRegistry->holders[real] = this;
    // A folder never replaced gets the number 0 here.
    mHeld[real] = mRegistry->replacements[real];
    return EInstanceResult::Acquired;
}

void TFakeSingleInstance::Release(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    auto held = mHeld.find(real);
    if (held == mHeld.end())
        return;
    LetGo(real);
    mHeld.erase(held);
}

EClaimCheck TFakeSingleInstance::CheckClaim(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    auto held = mHeld.find(real);
    if (held == mHeld.end() || mRegistry->failing) {
        errno = ENOLCK;
        return EClaimCheck::Unreachable;
    }
    // Claimed at 0 and replaced once, the numbers are 0 and 1, so the code below decides who has
    // the new folder.
    if (held->second == mRegistry->replacements[real])
        return EClaimCheck::Kept;
    if (mRegistry->holders.count(real))
        return EClaimCheck::HeldElsewhere;
    // Nobody holds the new folder, so the claim moves to it; with the number brought up to date,
    // the next check gives Kept.
    mRegistry->holders[real] = this;
    held->second = mRegistry->replacements[real];
    return EClaimCheck::Moved;
}

std::string TFakeSingleInstance::HeldFolderPath(const std::string& folder)
{
    const std::string real = RealFolder(folder);
    auto held = mHeld.find(real);
    if (held == mHeld.end())
        return "";
    // Until CheckClaim catches up, the claim is still on the folder that was moved away; "" then
    // means it was removed.
    return held->second == mRegistry->replacements[real] ? real : mRegistry->movedTo[real];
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
    // Calls are counted by folder, not by holder, so those left untaken pass to the next holder.
    auto call = mRegistry->calls.find(real);
    auto holder = mRegistry->holders.find(real);
    if (holder == mRegistry->holders.end() || holder->second != this || call == mRegistry->calls.end() ||
        call->second == 0)
        return false;
    --call->second;
    return true;
}
