/*
 * Reads a flat script array record by record. Next must succeed before the getters are used, since
 * it sets mFirst, from which they count.
 */
#include "game/scenario/SceneList.h"

#include "core/script/LuaTable.h"
#include "core/script/ScriptStackScope.h"
#include "core/script/ScriptValues.h"
#include "core/windows/WindowStyle.h"

TSceneList::TSceneList(const TWindowStyle& style, const char* key, int32_t recordSize)
    : mTable(style.GetTable(key)), mRecordSize(recordSize)
{
    // Without a table the length stays 0, and Next then stops before it touches mTable.
    if (mTable && mTable->IsTable())
        mLength = mTable->GetCount();
}

TSceneList::~TSceneList() = default;

// One value is enough, and a last record cut short is searched only up to the array's end.
bool TSceneList::RecordHasValues(int64_t first) const
{
    const TScriptStackScope scope(mTable->GetState());
    for (int64_t index = first; index < first + mRecordSize && index <= mLength; ++index) {
        if (mTable->GetAt(int(index)))
            return true;
    }
    return false;
}

bool TSceneList::Next()
{
    // Records of 3 start at 1, 4 and 7. At the end mFirst and mPosition stay as they are, so a
    // repeated call looks at the same place again.
    const int64_t first = mPosition < 0 ? 1 : mFirst + mRecordSize;
    if (first > mLength || !RecordHasValues(first))
        return false;
    mFirst = first;
    ++mPosition;
    return true;
}

TString TSceneList::GetString(int32_t k) const
{
    const int64_t index = mFirst + k;
    return index <= mLength ? mTable->GetStringAt(int(index), "") : TString();
}

float TSceneList::GetFloat(int32_t k) const
{
    const int64_t index = mFirst + k;
    return index <= mLength ? float(mTable->GetNumberAt(int(index), 0)) : 0.0f;
}

int32_t TSceneList::GetInt(int32_t k) const
{
    const int64_t index = mFirst + k;
    return index <= mLength ? ScriptNumberToInt(mTable->GetNumberAt(int(index), 0)) : 0;
}
