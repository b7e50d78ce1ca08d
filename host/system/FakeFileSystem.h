#pragma once
#include <cerrno>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "host/system/LinuxFileSystem.h"

// File operations a test can make fail.
enum class EFileOp { Open, Write, Close, Rename, Remove, MakeFolder, Map };

// Real files (normally in a test's temporary folder) with faults on demand:
// a failing open, write, close, rename, remove, folder creation or mapping, a
// short write, a full disk, read-only folders. A sync flushes without
// waiting for the disk. Relative paths are taken
// against the working folder source when one is set (TFakeHost sets the fake
// process's), else against the real working folder.
class TFakeFileSystem : public IFileSystem {
public:
    std::unique_ptr<IHostFile> Open(const std::string& path, const char* mode) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool ClearName(const std::string& path) override;
    bool Access(const std::string& path, EAccessMode mode) override;
    bool MakeFolder(const std::string& path) override;
    bool MakeLink(const std::string& path, const std::string& target) override;
    bool IsFolder(const std::string& path) override;
    bool ListFolder(const std::string& path, std::vector<TFolderEntry>& entries) override;
    std::string FullPath(const std::string& path) override;
    std::string ResolvePath(const std::string& path) override;
    std::unique_ptr<IHostMapping> MapFile(const std::string& path) override;

    // The nth call of op from now (1 = the next) fails with the error.
    void FailCall(EFileOp op, int nth = 1, int error = EIO);
    // The nth Write from now takes only half of its bytes (at least one fewer)
    // and reports ENOSPC.
    void ShortWrite(int nth = 1);
    // Bytes that can still be written, across all files, counted as handed to
    // Write (before text conversion); a Write past it stops short with ENOSPC.
    // Negative: no limit (the start).
    void SetDiskSpace(int64_t bytes);
    // Opening for writing, creating, renaming into or removing anything below
    // the folder fails with EACCES.
    void SetReadOnly(const std::string& folder, bool readOnly);
    // Every open of the file, in any mode, fails with the error, as a file
    // the system keeps from the player does (another owner's, a disk
    // error); it can still be renamed or removed, as in a folder the player
    // may write.
    void RefuseOpen(const std::string& path, int error);
    // The program stopped (killed) after the given count of changes from
    // now: every later change (an open for writing, a write, a rename, a
    // removal, a folder made) fails with EIO and leaves the disk as it was.
    void StopAfterChanges(int changes);
    // Forgets every planned fault, the disk limit, the read-only folders, the
    // refused files and the stop.
    void ClearFaults();

    // Calls of op so far (failed ones included).
    int Calls(EFileOp op) const;
    // Changes tried so far, stopped ones included.
    int Changes() const;
    // Every path opened to write, append or update, or renamed onto, so far
    // (failed calls included), absolute and without "." or "..".
    std::set<std::string> WrittenNames() const;

    void SetWorkingFolderSource(std::function<std::string()> source) { mWorkingFolder = std::move(source); }

    // Used by the files this object opens.
    bool ConsumeFault(EFileOp op, bool* shortWrite = nullptr);
    // Counts a change; true (errno EIO) when the program is stopped.
    bool StopsChange();
    size_t AllowedWrite(size_t size);

private:
    struct TPlannedFault {
        EFileOp op;
        int countdown;
        int error;
        bool shortWrite;
    };

    std::string Absolute(const std::string& path) const;
    bool IsReadOnly(const std::string& absolutePath) const;
    bool Refused(const std::string& absolutePath);
    bool RefusedOpen(const std::string& absolutePath);
    void Written(const std::string& absolutePath);

    TLinuxFileSystem mReal;
    std::function<std::string()> mWorkingFolder;
    mutable std::recursive_mutex mLock;
    std::vector<TPlannedFault> mFaults;
    std::map<EFileOp, int> mCalls;
    std::set<std::string> mReadOnly;
    std::map<std::string, int> mRefusedOpens;
    std::set<std::string> mWritten;
    int64_t mDiskSpace = -1;
    int mChanges = 0;
    // Changes left before the stop; negative: no stop.
    int mChangesLeft = -1;
    bool mPendingShortWrite = false;
};
