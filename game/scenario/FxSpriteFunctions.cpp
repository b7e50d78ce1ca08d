// The script side of an effect sprite: the globals its particle script
// finds, "CreateFx" and "gParent".
#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"
#include "game/scenario/FxSprite.h"
#include "lua/lua.h"

void TFxSprite::BindScriptGlobals()
{
    lua_State* L = mParticles.GetScriptState();
    mScriptFunctions.Bind<&TFxSprite::CreateFx>(L, "CreateFx", this);
    // Scripts may hand it around; CreateFx itself adds to the sprite it is
    // bound to, which the pointer may outlive.
    lua_pushstring(L, "gParent");
    lua_pushlightuserdata(L, this);
    lua_settable(L, LUA_GLOBALSINDEX);
}

void TFxSprite::CreateFx(TLuaTable* table)
{
    const float y = float(table->GetNumber("y", 0));
    const float x = float(table->GetNumber("x", 0));
    const int32_t layer = ScriptNumberToInt(table->GetNumber("layer", 0));
    TString spec = table->GetString("spec", "");
    // The child's script lies beside this one; without a script it loads
    // none.
    if (mScriptDir.Length() > 0 && spec.Length() > 0)
        spec = mScriptDir + "/" + spec;
    const TFxSpritePtr child = Create(layer, spec, nullptr);
    child->SetPosition(TVec2(x, y));
    AddChild(child);
}
