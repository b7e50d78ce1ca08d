/*
 * Notes each requested path, then fails on demand or writes the document if there is one.
 */
#include "host/system/FakeDiagnosticReport.h"

#include <fstream>

bool TFakeDiagnosticReport::Write(const std::string& path)
{
    mPaths.push_back(path);
    if (mFails)
        return false;
    if (!mDocument.empty())
        std::ofstream(path, std::ios::binary) << mDocument;
    return true;
}
