#pragma once

#include <cstdint>
#include <memory>

#include "core/base/String.h"

class TLuaTable;
class TWindowStyle;

// A list of a scene table: a flat array whose records are runs of a fixed
// number of values, read by 1-based index with the defaults "" and 0. A
// record the array ends inside reads its missing values as defaults. The
// list ends where the array's length says, or earlier at a record none of
// whose values is there: a length the table merely claims ("n") reads no
// records past its last value.
class TSceneList {
public:
    // An empty list when the key is missing or not a table.
    TSceneList(const TWindowStyle& style, const char* key, int32_t recordSize);
    ~TSceneList();
    TSceneList(const TSceneList&) = delete;
    TSceneList& operator=(const TSceneList&) = delete;

    // Moves to the next record (the first, at the first call); false at
    // the end.
    bool Next();
    // The record's position in the list, from 0.
    int32_t GetPosition() const { return mPosition; }

    // Value k (from 0) of the current record.
    TString GetString(int32_t k) const;
    float GetFloat(int32_t k) const;
    // Truncated toward zero.
    int32_t GetInt(int32_t k) const;

private:
    bool RecordHasValues(int64_t first) const;

    std::unique_ptr<TLuaTable> mTable;
    int32_t mRecordSize;
    int64_t mLength = 0;
    // The array index of the current record's first value.
    int64_t mFirst = 0;
    int32_t mPosition = -1;
};
