#include "core/script/OwnedScriptFunctions.h"

#include <unordered_set>

#include "core/base/Log.h"

namespace {

// Tickets are never reused, so a retired closure can never come back to life
// under a newer owner. Script functions run on the main thread only.
uint64_t gLastTicket = 0;

// Kept past the static destructors, which may still end an owner.
std::unordered_set<uint64_t>& LiveTickets()
{
    static auto* live = new std::unordered_set<uint64_t>;
    return *live;
}

}  // namespace

TOwnedScriptFunctions::TOwnedScriptFunctions() : mTicket(++gLastTicket)
{
    LiveTickets().insert(mTicket);
}

TOwnedScriptFunctions::~TOwnedScriptFunctions()
{
    LiveTickets().erase(mTicket);
}

bool TOwnedScriptFunctions::IsLive(uint64_t ticket)
{
    return LiveTickets().count(ticket) != 0;
}

void TOwnedScriptFunctions::ReportRetiredCall(const char* name)
{
    TraceLog("%s: called after the object it belongs to was destroyed; nothing done", name ? name : "?");
}
