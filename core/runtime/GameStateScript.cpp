#include "core/runtime/GameStateScript.h"

#include "core/runtime/GameState.h"
#include "core/base/Utf.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"

namespace {

using TextGetter = TString (TGameState::*)(const TString&);
using TextSetter = void (TGameState::*)(TString, TString);
using Query = bool (TGameState::*)();

// The member bound to the running closure, kept in its first upvalue. The
// object is not bound with it: the game state can be destroyed while the
// script state lives on, so each call asks for the current one.
template <typename Member> Member BoundMember(lua_State* L)
{
    return *static_cast<Member*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// An argument as UTF-8 text. Numbers become their text and an absent or nil
// argument the empty text; other values are refused rather than lost.
TString TextArgument(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
        return TString();
    case LUA_TWSTRING:
        return Utf16ToUtf8(lua_towstring(L, index));
    case LUA_TSTRING:
    case LUA_TNUMBER:
        return TString(lua_tostring(L, index));
    default:
        luaL_typerror(L, index, "string");
        return TString();
    }
}

int CallTextGetter(lua_State* L)
{
    const TString name = TextArgument(L, 1);
    TGameState* state = TGameState::GetInstance();
    const TString value = state ? (state->*BoundMember<TextGetter>(L))(name) : TString();
    lua_pushstring(L, value.CStr());
    return 1;
}

int CallTextSetter(lua_State* L)
{
    const TString name = TextArgument(L, 1);
    const TString value = TextArgument(L, 2);
    if (TGameState* state = TGameState::GetInstance())
        (state->*BoundMember<TextSetter>(L))(name, value);
    return 0;
}

int CallQuery(lua_State* L)
{
    TGameState* state = TGameState::GetInstance();
    lua_pushboolean(L, state && (state->*BoundMember<Query>(L))());
    return 1;
}

template <typename Member> void Register(lua_State* L, const char* name, Member member, lua_CFunction adapter)
{
    lua_pushstring(L, name);
    *static_cast<Member*>(lua_newuserdata(L, sizeof(Member))) = member;
    lua_pushcclosure(L, adapter, 1);
    lua_settable(L, LUA_GLOBALSINDEX);
}

}  // namespace

void RegisterGameStateScriptFunctions(lua_State* L)
{
    Register<TextGetter>(L, "GetState", &TGameState::GetState, CallTextGetter);
    Register<TextSetter>(L, "_SetState", &TGameState::SetState, CallTextSetter);
    Register<Query>(L, "QueryMuteGame", &TGameState::QueryMuteGame, CallQuery);
    Register<Query>(L, "QueryRestartMode", &TGameState::QueryRestartMode, CallQuery);
    Register<Query>(L, "QueryJumpToMenu", &TGameState::QueryJumpToMenu, CallQuery);
}
