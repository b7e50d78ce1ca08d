#pragma once
#include <map>
#include <set>

#include "host/system/Folders.h"

// Special folders inside a test's root folder ("<root>/UserData",
// "<root>/CommonData", "<root>/Desktop"), made on demand. A folder can be made
// missing (the look-up fails, as when the system has no such folder) or
// read-only (TFakeFileSystem refuses writes below it).
class TFakeFileSystem;

class TFakeFolders : public IFolders {
public:
    // files may be null; read-only folders are then only reported.
    TFakeFolders(std::string root, TFakeFileSystem* files);

    bool GetSpecialFolder(ESpecialFolder folder, bool create, std::string& path) override;
    bool LocateSpecialFolder(ESpecialFolder folder, std::string& path) override;

    // Where the folder is (whether or not it exists yet).
    std::string PathOf(ESpecialFolder folder) const;
    void SetMissing(ESpecialFolder folder, bool missing);
    void SetReadOnly(ESpecialFolder folder, bool readOnly);

private:
    std::string mRoot;
    TFakeFileSystem* mFiles;
    std::set<ESpecialFolder> mMissing;
};
