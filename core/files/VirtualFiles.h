#pragma once

#include "core/base/String.h"

// Virtual file names:
//   plain name ("scripts/mainloop.lua", also "assets/" or "assets\" + name)
//                 found only through the name map (asset tree, packs, memory)
//   "user:", "common:", "desktop:" + name   a file in that folder
//   "::" + path   a path relative to the working directory
// Names are case-insensitive and use "/" between folders.

// The data folders, without a final separator; set once at start-up.
void SetDataFolders(const TString& user, const TString& common, const TString& desktop);
TString GetUserDataFolder();
TString GetCommonDataFolder();
TString GetDesktopFolder();

// The location of a virtual name; empty when it resolves to nothing. With
// mustExist the file must exist (and is refused when excluded).
TString ResolvePath(TString name, bool mustExist);
bool FileExists(const TString& name);

// Deletes a "user:" or "common:" file, or forgets a memory file. Refuses
// pack members, asset files and names holding "..".
bool DeleteUserFile(const TString& name);

// Walks the name map: the next name under prefix after `name` (from the
// start when empty); unless deep, names in sub-folders are stepped over.
bool LookupFileName(TString prefix, TString& name, bool deep);
int EraseFileName(const TString& name);

// Reads the exclusion list ("final.txt", or "brinkwatch.txt" when chosen) and
// fills the name map from "assets" and, unless activeX, the data folders.
void InitFileSystem(bool brinkwatchList, bool activeX);

// Adds (or removes) the white-space separated names of text to the exclusion
// list; "-*" forgets the names before it. True when the text held "-*".
bool ParseExclusionList(const TString& text, bool add);
bool IsExcluded(const TString& name);
void ClearExclusionList();

// Registers the files below folder in the name map under prefix + their path
// below the folder (an empty prefix names asset trees).
void ScanFolder(TString folder, TString prefix);
