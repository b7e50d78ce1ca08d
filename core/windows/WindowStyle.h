#pragma once

#include <cstdint>
#include <vector>

#include "core/base/String.h"

class TLuaFunction;
class TLuaTable;

// The native view of a window's style table, which every Init and
// PostCreate reads. A key missing from the style's own table is looked up in
// the global default style "gCurrentDefaultStyle", then along that style's
// "parent" links (the style's own "parent" is not followed); a value counts
// as present when it is not nil. A missing key gives the getter's default.
// Every getter leaves the script stack as it found it.
class TWindowStyle {
public:
    // The table stays the caller's.
    explicit TWindowStyle(TLuaTable* table) : mTable(table) {}
    virtual ~TWindowStyle() = default;

    double GetNumber(const TString& key, double defaultValue) const;
    // The number truncated towards zero.
    int32_t GetInt(const TString& key, int32_t defaultValue) const;
    TString GetString(const TString& key, const TString& defaultValue) const;
    bool GetBool(const TString& key, bool defaultValue) const;
    // New handles owned by the caller; null when the key is missing.
    TLuaTable* GetTable(const TString& key) const;
    TLuaFunction* GetFunction(const TString& key) const;
    // The strings of a list table, in order; empty when the key is missing.
    std::vector<TString> GetStrings(const TString& key) const;

private:
    // Levels of the look-up: the style, the default style, its parents. A
    // chain of parents this long is taken for a cycle: the key is missing.
    static constexpr int kMaxLevels = 64;

    // Pushes the key's value from the first level that has it and returns
    // true, or pushes nothing and returns false.
    bool Find(const TString& key) const;

    TLuaTable* mTable;
};
