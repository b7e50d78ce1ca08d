#pragma once

#include <cstddef>

#include "core/base/String.h"

class IFileSystem;
class IFolders;

// The host services every file of the framework goes through, the log's
// included. The platform installs the ones it owns; until it does (and in
// tests that install none) the Linux backends serve. Passing null returns to
// those. Once HostFiles() has been reached, each open refused because the
// path is not a regular file, and each link or folder cleared from a name a
// file is written under, leaves a line in the log.
void SetFileSystemHost(IFileSystem* files, IFolders* folders);
IFileSystem& HostFiles();
IFolders& HostFolders();

// Absolute form of a path; empty on failure.
TString GetFullPath(const char* path);

// The publisher folder between the special folder and the game's folder
// ("Tessarine" unless the "publisher" setting names another).
void SetDataFolderPublisher(const TString& publisher);

// Writes <user or common data>/<publisher>/<name>/, with its final "/", to
// out, having made it for the user's data (the common one, and the special
// folder it lies in, are made when a file is first written into it; its
// place is the same whether or not they are there yet). 0 on success; -1
// without a name, an output buffer or the special folder; when out is too
// small, the size it needs (out then holds as much of the special folder's
// path as fits).
int GetUserDataPath(bool common, const char* name, char* out, size_t size);

// The desktop folder without a final "/": 0 on success, -1 when it cannot be
// had, else the size out needs.
int GetDesktopPath(char* out, size_t size);
