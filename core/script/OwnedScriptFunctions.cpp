#include "core/script/OwnedScriptFunctions.h"

#include <unordered_set>

#include "core/base/Log.h"
#include "lua/lua.h"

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

TOwnedScriptFunctions::TOwnedScriptFunctions() : mTicket(++gLastTicket) { LiveTickets().insert(mTicket); }

TOwnedScriptFunctions::~TOwnedScriptFunctions() { LiveTickets().erase(mTicket); }

void TOwnedScriptFunctions::BindClosure(lua_State* L, const char* name, void* object, int (*call)(lua_State*)) const
{
    lua_pushstring(L, name);
    *static_cast<TRecord*>(lua_newuserdata(L, sizeof(TRecord))) = {object, mTicket};
    lua_pushstring(L, name);
    lua_pushcclosure(L, call, 2);
    lua_settable(L, LUA_GLOBALSINDEX);
}

const TOwnedScriptFunctions::TRecord* TOwnedScriptFunctions::LiveRecord(lua_State* L)
{
    const auto* record = static_cast<const TRecord*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (LiveTickets().count(record->ticket) != 0)
        return record;
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    TraceLog("%s: called after the object it belongs to was destroyed; nothing done", name ? name : "?");
    return nullptr;
}
