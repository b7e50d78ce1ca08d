// The native functions of an animated sprite's script state. Each is a
// closure whose upvalue reaches the sprite; numbers arrive truncated toward
// zero, strings as their text (a number becomes its text), and a missing
// argument as 0 or "".
#include "core/anim/AnimatedSprite.h"

#include <new>

#include "core/anim/ScriptThreadState.h"
#include "lua/lnumber.h"
#include "lua/lua.h"

namespace {

using TSpriteFunction = int (*)(lua_State*, TAnimatedSprite&);
// The upvalue of every closure: a userdata holding this, released with the
// script state.
using TSpriteLink = std::weak_ptr<TSprite>;

int32_t IntArg(lua_State* state, int index) { return luai_toint32(lua_tonumber(state, index)); }

TString StringArg(lua_State* state, int index)
{
    const char* text = lua_tostring(state, index);
    return text ? TString(text) : TString();
}

int ReleaseLink(lua_State* state)
{
    static_cast<TSpriteLink*>(lua_touserdata(state, 1))->~TSpriteLink();
    return 0;
}

// The sprite of the closure, held while its function runs; empty once the
// sprite is gone while a script of it still runs.
TAnimatedSpritePtr ClosureSprite(lua_State* state)
{
    return std::static_pointer_cast<TAnimatedSprite>(
        static_cast<TSpriteLink*>(lua_touserdata(state, lua_upvalueindex(1)))->lock());
}

// A sprite that is gone answers nothing.
template <TSpriteFunction Function> int CallOnSprite(lua_State* state)
{
    const TAnimatedSpritePtr sprite = ClosureSprite(state);
    return sprite ? Function(state, *sprite) : 0;
}

int SetCurrentFrame(lua_State* state, TAnimatedSprite& sprite)
{
    sprite.SetCurrentFrame(IntArg(state, 1));
    return 0;
}

// Without its sprite the wait still yields, so that a looping script cannot
// spin without end.
int WaitLuaNextFrame(lua_State* state)
{
    if (const TAnimatedSpritePtr sprite = ClosureSprite(state))
        return sprite->WaitLuaNextFrame(state);
    return InNestedNativeCall(state) ? 0 : lua_yield(state, 0);
}

int Die(lua_State*, TAnimatedSprite& sprite)
{
    sprite.Die();
    return 0;
}

int Pause(lua_State* state, TAnimatedSprite& sprite)
{
    sprite.Pause(lua_toboolean(state, 1) != 0, uint32_t(IntArg(state, 2)));
    return 0;
}

int IsPlaying(lua_State* state, TAnimatedSprite& sprite)
{
    lua_pushboolean(state, sprite.IsPlaying(uint32_t(IntArg(state, 1))));
    return 1;
}

int Load(lua_State* state, TAnimatedSprite& sprite)
{
    lua_pushboolean(state, sprite.Load(StringArg(state, 1), StringArg(state, 2), StringArg(state, 3)));
    return 1;
}

int GetScript(lua_State* state, TAnimatedSprite& sprite)
{
    lua_pushstring(state, sprite.GetScript().CStr());
    return 1;
}

int SetAlpha(lua_State* state, TAnimatedSprite& sprite)
{
    sprite.SetAlpha(float(lua_tonumber(state, 1)));
    return 0;
}

int SetLayer(lua_State* state, TAnimatedSprite& sprite)
{
    sprite.SetLayer(IntArg(state, 1));
    return 0;
}

int RemoveSprite(lua_State*, TAnimatedSprite& sprite)
{
    sprite.RemoveSprite();
    return 0;
}

int RandomFunction(lua_State* state)
{
    lua_pushnumber(state, TAnimatedSprite::Random(IntArg(state, 1), IntArg(state, 2)));
    return 1;
}

struct TRegistration {
    const char* name;
    lua_CFunction function;
};

const TRegistration kFunctions[] = {
    {"SetCurrentFrame", CallOnSprite<SetCurrentFrame>},
    {"WaitLuaNextFrame", WaitLuaNextFrame},
    {"Die", CallOnSprite<Die>},
    {"Pause", CallOnSprite<Pause>},
    {"IsPlaying", CallOnSprite<IsPlaying>},
    {"Load", CallOnSprite<Load>},
    {"GetScript", CallOnSprite<GetScript>},
    {"SetAlpha", CallOnSprite<SetAlpha>},
    {"SetLayer", CallOnSprite<SetLayer>},
    {"RemoveSprite", CallOnSprite<RemoveSprite>},
};

}  // namespace

void TAnimatedSprite::RegisterFunctions(lua_State* state)
{
    new (lua_newuserdata(state, sizeof(TSpriteLink))) TSpriteLink(weak_from_this());
    lua_newtable(state);
    lua_pushstring(state, "__gc");
    lua_pushcfunction(state, ReleaseLink);
    lua_settable(state, -3);
    lua_setmetatable(state, -2);
    const int link = lua_gettop(state);
    for (const TRegistration& registration : kFunctions) {
        lua_pushstring(state, registration.name);
        lua_pushvalue(state, link);
        lua_pushcclosure(state, registration.function, 1);
        lua_settable(state, LUA_GLOBALSINDEX);
    }
    lua_pop(state, 1);
    lua_register(state, "Random", RandomFunction);
}
