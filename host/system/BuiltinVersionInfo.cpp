/*
 * Fills the record from macros fixed at compile time, so there is nothing to look up and no
 * failing path.
 */
#include "host/system/BuiltinVersionInfo.h"

bool TBuiltinVersionInfo::GetVersion(TVersionRecord& record)
{
    record.productName = TW_PRODUCT_NAME;
    record.internalName = TW_INTERNAL_NAME;
    record.version[0] = TW_VERSION_MAJOR;
    record.version[1] = TW_VERSION_MINOR;
    record.version[2] = TW_VERSION_PATCH;
    record.version[3] = TW_VERSION_TWEAK;
    return true;
}
