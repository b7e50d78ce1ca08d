/*
 * Reads typed values from a window's style table for native code, with the default style chain
 * behind it. The getters share one path: a stack scope is opened, Find pushes the first value that
 * is present, and the getter converts it or gives its default. The scope then drops whatever was
 * left on the stack, so Find itself does not have to tidy up.
 */
#include "core/windows/WindowStyle.h"

#include <memory>

#include "core/script/LuaFunction.h"
#include "core/script/LuaTable.h"
#include "core/script/ScriptStackScope.h"
#include "core/script/ScriptValues.h"

bool TWindowStyle::Find(const TString& key) const
{
    // The handle's own script state is used throughout, so the global look-ups below see the same
    // globals as the style.
    lua_State* L = mTable->GetState();
    // A style that is not a table reads its keys as globals.
    if (mTable->IsTable() ? mTable->Get(key) : std::unique_ptr<TLuaTable>(TLuaTable::Globals(L))->Get(key))
        return true;
    PushGlobal(L, "gCurrentDefaultStyle");
    std::unique_ptr<TLuaTable> level = std::make_unique<TLuaTable>(L);
    // The style itself was level 0, so counting starts at 1 and at most 63 tables are read here:
    // the default style and up to 62 parents. The walk also ends at the first link that is not a
    // table.
    for (int depth = 1; depth < kMaxLevels && level && level->IsTable(); ++depth) {
        if (level->Get(key))
            return true;
        // The parent is fetched through the old handle before reset deletes that handle.
        level.reset(level->GetTable("parent"));
    }
    return false;
}

double TWindowStyle::GetNumber(const TString& key, double defaultValue) const
{
    // Opened before Find, so the stack is restored whether or not a value was pushed; the result
    // is worked out before the scope closes.
    const TScriptStackScope scope(mTable->GetState());
    return Find(key) ? PopNumber(mTable->GetState()) : defaultValue;
}

int32_t TWindowStyle::GetInt(const TString& key, int32_t defaultValue) const
{
    // A double holds every int32_t exactly, so the default comes through the conversion unchanged.
    return ScriptNumberToInt(GetNumber(key, defaultValue));
}

TString TWindowStyle::GetString(const TString& key, const TString& defaultValue) const
{
    const TScriptStackScope scope(mTable->GetState());
    return Find(key) ? PopString(mTable->GetState()) : defaultValue;
}

bool TWindowStyle::GetBool(const TString& key, bool defaultValue) const
{
    const TScriptStackScope scope(mTable->GetState());
    return Find(key) ? PopBool(mTable->GetState()) : defaultValue;
}

TLuaTable* TWindowStyle::GetTable(const TString& key) const
{
    const TScriptStackScope scope(mTable->GetState());
    // A handle is made for a value of whatever type, so a result that is not null may still not be
    // a table. Callers test IsTable themselves.
    return Find(key) ? new TLuaTable(mTable->GetState()) : nullptr;
}

TLuaFunction* TWindowStyle::GetFunction(const TString& key) const
{
    const TScriptStackScope scope(mTable->GetState());
    // As with GetTable, the type is not checked here; the caller asks IsFunction before using the
    // handle.
    return Find(key) ? new TLuaFunction(mTable->GetState()) : nullptr;
}

std::vector<TString> TWindowStyle::GetStrings(const TString& key) const
{
    std::vector<TString> strings;
    const std::unique_ptr<TLuaTable> list{GetTable(key)};
    const int count = list ? list->GetCount() : 0;
    // Lua lists count from 1, so entry 1 becomes strings[0]. One string is added per index, which
    // keeps positions aligned with the list.
    for (int i = 1; i <= count; ++i)
        strings.push_back(list->GetStringAt(i, ""));
    return strings;
}
