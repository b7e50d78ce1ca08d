#pragma once

#include <cstdint>

#include "core/script/ScriptBinding.h"

struct lua_State;

// The script functions of one object: global script functions bound to its
// members for as long as it lives. Every member function offered to scripts
// goes through one of these, held by the object that owns the members:
//
//     class TDoor : public TWindow {
//         bool Open(const TString& how);
//         TOwnedScriptFunctions mScriptFunctions;
//     };
//     mScriptFunctions.Bind<&TDoor::Open>(L, "OpenDoor", this);
//
// Arguments and results convert as ScriptBinding.h describes. A closure can
// outlive its object: the global stays set until a later binding of the
// name replaces it, and a script may keep the function in a variable. So
// each closure holds a record of the object's pointer (a full pointer, on
// any host) and a ticket, and the object's end retires the ticket. A call
// through a retired closure calls nothing, logs the function's name and
// gives the script the empty value of the member's result (nothing, nil,
// false, 0 or ""). Retiring never touches the script state, which may
// already be gone.
class TOwnedScriptFunctions {
public:
    TOwnedScriptFunctions();
    ~TOwnedScriptFunctions();
    TOwnedScriptFunctions(const TOwnedScriptFunctions&) = delete;
    TOwnedScriptFunctions& operator=(const TOwnedScriptFunctions&) = delete;

    // Sets the global name to a closure that calls the member on the object
    // while this owner lives.
    template <auto Member>
    void Bind(lua_State* L, const char* name, typename script_binding::TMemberAdapter<Member>::Owner* object)
    {
        BindClosure(L, name, object, &Call<Member>);
    }

private:
    // What a closure holds.
    struct TRecord {
        void* object;
        uint64_t ticket;
    };

    void BindClosure(lua_State* L, const char* name, void* object, int (*call)(lua_State*)) const;
    // The record of the running closure; null, with the call logged, once
    // its ticket is retired.
    static const TRecord* LiveRecord(lua_State* L);

    template <auto Member> static int Call(lua_State* L)
    {
        using Adapter = script_binding::TMemberAdapter<Member>;
        const TRecord* record = LiveRecord(L);
        if (!record)
            return Adapter::CallWithoutObject(L);
        return Adapter::Call(L, static_cast<typename Adapter::Owner*>(record->object));
    }

    const uint64_t mTicket;
};
