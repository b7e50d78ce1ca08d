#pragma once

#include <cstdint>

#include "core/script/ScriptBinding.h"
#include "lua/lua.h"

// Global script functions bound to the members of one object for as long as
// that object lives. A closure can outlive its object: the global stays set
// until a later binding of the name replaces it, and a script may keep the
// function in a variable. So each closure holds a ticket beside the object,
// and the object's end retires the ticket; a call through a retired closure
// does nothing but log. Retiring never touches the script state, which may
// already be gone.
class TOwnedScriptFunctions {
public:
    TOwnedScriptFunctions();
    ~TOwnedScriptFunctions();
    TOwnedScriptFunctions(const TOwnedScriptFunctions&) = delete;
    TOwnedScriptFunctions& operator=(const TOwnedScriptFunctions&) = delete;

    template <typename> struct TMemberOf;
    template <typename Object, typename Result, typename... Args> struct TMemberOf<Result (Object::*)(Args...)> {
        using Owner = Object;
    };

    // Sets the global name to a closure that calls the member on the object
    // while this owner lives; arguments and results convert as
    // RegisterScriptFunction's do.
    template <auto Member>
    void Bind(lua_State* L, const char* name, typename TMemberOf<decltype(Member)>::Owner* object)
    {
        using Owner = typename TMemberOf<decltype(Member)>::Owner;
        lua_pushstring(L, name);
        *static_cast<TBinding<Owner>*>(lua_newuserdata(L, sizeof(TBinding<Owner>))) = {object, mTicket};
        lua_pushstring(L, name);
        lua_pushcclosure(L, &Call<Member, Owner>, 2);
        lua_settable(L, LUA_GLOBALSINDEX);
    }

private:
    // The object comes first, where the member adapters read it.
    template <typename Owner> struct TBinding {
        Owner* object;
        uint64_t ticket;
    };

    template <auto Member, typename Owner> static int Call(lua_State* L)
    {
        const auto* binding = static_cast<const TBinding<Owner>*>(lua_touserdata(L, lua_upvalueindex(1)));
        if (!IsLive(binding->ticket)) {
            ReportRetiredCall(lua_tostring(L, lua_upvalueindex(2)));
            return 0;
        }
        return script_binding::TMemberAdapter<Member>::Call(L);
    }

    static bool IsLive(uint64_t ticket);
    static void ReportRetiredCall(const char* name);

    const uint64_t mTicket;
};
