/*
 * Hands out a version record that starts out filled in, so a test sets one only when the values
 * matter.
 */
#include "host/system/FakeVersionInfo.h"

TFakeVersionInfo::TFakeVersionInfo()
{
    TVersionRecord record;
    record.productName = "Test Game";
    record.internalName = "testgame";
    record.version[0] = 1;
    record.version[1] = 2;
    record.version[2] = 3;
    record.version[3] = 4;
    mRecord = record;
}

// On failure the caller's record is left untouched.
bool TFakeVersionInfo::GetVersion(TVersionRecord& record)
{
    if (!mRecord)
        return false;
    record = *mRecord;
    return true;
}
