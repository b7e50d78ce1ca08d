/*
 * Places the special folders under one root, so that tests stay out of the user's real ones.
 * PathOf gives the fixed path; the other methods add the missing marks, the creation on request
 * and the read-only state, which is kept by the fake file system.
 */
#include "host/system/FakeFolders.h"

#include "host/system/FakeFileSystem.h"

TFakeFolders::TFakeFolders(std::string root, TFakeFileSystem* files) : mRoot(std::move(root)), mFiles(files) {}

std::string TFakeFolders::PathOf(ESpecialFolder folder) const
{
    switch (folder) {
    case ESpecialFolder::UserData:
        return mRoot + "/UserData";
    case ESpecialFolder::CommonData:
        return mRoot + "/CommonData";
    case ESpecialFolder::Desktop:
        return mRoot + "/Desktop";
    }
    return mRoot;
}

bool TFakeFolders::GetSpecialFolder(ESpecialFolder folder, bool create, std::string& path)
{
    // Tested first, so a folder marked missing is not created even when create is set.
    if (mMissing.count(folder))
        return false;
    std::string located = PathOf(folder);
    if (!FindOrMakeFolder(located, create))
        return false;
    // The caller's path is changed only on success.
    path = located;
    return true;
}

bool TFakeFolders::LocateSpecialFolder(ESpecialFolder folder, std::string& path)
{
    if (mMissing.count(folder))
        return false;
    // Gives the path without checking that the folder exists.
    path = PathOf(folder);
    return true;
}

void TFakeFolders::SetMissing(ESpecialFolder folder, bool missing)
{
    if (missing) {
        mMissing.insert(folder);
    } else {
        mMissing.erase(folder);
    }
}

void TFakeFolders::SetReadOnly(ESpecialFolder folder, bool readOnly)
{
    // Without a file system the request has no effect.
    if (mFiles)
        mFiles->SetReadOnly(PathOf(folder), readOnly);
}
