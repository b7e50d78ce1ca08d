#pragma once

#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/script/LuaObjectWrapper.h"

// A handle on a script table with typed getters. Only nil counts as absent:
// a value that does not convert gives an empty text or 0, never the default.
// The getters leave the stack as they found it (Get and GetAt excepted) and
// never raise script errors; a handle on a value that is not a table answers
// as an empty table.
class TLuaTable : public TLuaObjectWrapper {
public:
    using TLuaObjectWrapper::TLuaObjectWrapper;

    // A new handle on the state's table of globals, owned by the caller.
    static TLuaTable* Globals(lua_State* L);

    // Push the value of the key and return true, or push nothing and return
    // false when it is nil.
    bool Get(const TString& key) const;
    bool GetAt(int index) const;

    TString GetString(const TString& key, const TString& defaultValue) const;
    TString GetStringAt(int index, const TString& defaultValue) const;
    double GetNumber(const TString& key, double defaultValue) const;
    double GetNumberAt(int index, double defaultValue) const;
    // A new handle owned by the caller when the value is a table, else null.
    TLuaTable* GetTable(const TString& key) const;
    TLuaTable* GetTableAt(int index) const;
    // Elements 1 to 4 of the table at the index, each defaulting to the
    // default's component; the whole default when there is no table there.
    TVec4 GetColorAt(int index, const TVec4& defaultValue) const;
    // The "n" field when present, else the largest integer key with a value.
    int GetCount() const;

private:
    // Pushes the key's value from the table (the key is on top and is
    // replaced); true when it is not nil, with the value left on top.
    bool Lookup() const;
    // A handle on the value that Get or GetAt found, when it is a table.
    TLuaTable* TakeTable(bool found) const;
};
