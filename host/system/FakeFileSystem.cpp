/*
 * Passes file operations on to the real file system after giving planned trouble the chance to
 * stop them. A path is made absolute first; depending on the operation, the planned faults, the
 * change limit, the read-only folders and the refused files are then asked, and the first to
 * object sets errno and ends the call. Opened files come back wrapped in TFakeFile, which asks the
 * same owner on each write and on close. The fault state sits behind one recursive lock, because
 * methods holding it call others that take it.
 */
#include "host/system/FakeFileSystem.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "host/system/PathCase.h"

namespace {

// A real file whose writes and close go past the fault plan first.
class TFakeFile : public IHostFile {
public:
    // Only a reference to the owner is kept, so the file system must outlive the files it opens.
    TFakeFile(std::unique_ptr<IHostFile> file, TFakeFileSystem& owner) : mFile(std::move(file)), mOwner(owner) {}

    size_t Read(void* data, size_t size) override { return mFile->Read(data, size); }
    bool Seek(int64_t offset, ESeekOrigin origin) override { return mFile->Seek(offset, origin); }
    int64_t Tell() override { return mFile->Tell(); }
    int64_t Length() override { return mFile->Length(); }
    bool Eof() override { return mFile->Eof(); }
    int GetC() override { return mFile->GetC(); }
    int UngetC(int c) override { return mFile->UngetC(c); }
    bool Flush() override { return mFile->Flush(); }
    // A test reads its files back on the same machine, never after a
    // crash, so the wait for the disk (milliseconds a save, most of what
    // the tests of saving spend) buys nothing: the bytes are handed on.
    bool Sync() override { return mFile->Flush(); }

    size_t Write(const void* data, size_t size) override
    {
        // Asked before the planned faults, so a write after the stop is not counted as a Write
        // call and uses up no fault.
        if (mOwner.StopsChange())
            return 0;
        bool shortWrite = false;
        // A plain fault writes nothing; a short one goes on with half the bytes, 2 of 5 or 0 of 1.
        if (mOwner.ConsumeFault(EFileOp::Write, &shortWrite) && !shortWrite)
            return 0;
        size_t allowed = shortWrite ? size / 2 : size;
        // The disk limit applies after the halving: a short write of 10 bytes with 3 left on the
        // disk puts down 3.
        allowed = mOwner.AllowedWrite(allowed);
        size_t written = allowed > 0 ? mFile->Write(data, allowed) : 0;
        // Set only when the cut made here is the reason for the shortfall; if the real write fell
        // short itself, its own errno stays.
        if (written == allowed && allowed < size)
            errno = ENOSPC;
        return written;
    }

    bool Close() override
    {
        // The destructor closes again after an explicit Close; the flag keeps that from counting a
        // second call or using up another fault.
        if (mClosed)
            return true;
        mClosed = true;
        bool failed = mOwner.ConsumeFault(EFileOp::Close);
        // The real file is closed even when a fault is due, so its handle is released. That close
        // may change errno, hence the planned error is saved and put back.
        int error = errno;
        bool closed = mFile->Close();
        if (failed)
            errno = error;
        return closed && !failed;
    }

    ~TFakeFile() override { Close(); }

private:
    std::unique_ptr<IHostFile> mFile;
    TFakeFileSystem& mOwner;
    bool mClosed = false;
};

// Tidies the path as text, without looking at the disk. "/a/./b/" and "/a/b" both become "/a/b",
// so they compare equal as keys; the root keeps its slash.
std::string Lexical(const std::string& path)
{
    std::string result = std::filesystem::path(path).lexically_normal().string();
    if (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

}  // namespace

std::string TFakeFileSystem::Absolute(const std::string& path) const
{
    std::string normal = NormalizeSeparators(path);
    if (normal.empty() || normal[0] == '/')
        return normal;
    std::string base;
    if (mWorkingFolder) {
        base = mWorkingFolder();
    } else {
        // With a null buffer getcwd allocates the result, which has to be freed here. If it fails,
        // the root stands in.
        char* cwd = getcwd(nullptr, 0);
        base = cwd ? cwd : "/";
        free(cwd);
    }
    if (base.empty() || base.back() != '/')
        base += '/';
    return base + normal;
}

bool TFakeFileSystem::IsReadOnly(const std::string& absolutePath) const
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // SetReadOnly stores its folders through the same two steps, which is what makes the text
    // comparison work.
    std::string path = Lexical(ResolvePathCase(absolutePath));
    for (const std::string& folder : mReadOnly) {
        // The added slash makes the match end at a whole name: "/data" covers "/data/x" but not
        // "/database".
        if (path == folder || path.compare(0, folder.size() + 1, folder + "/") == 0)
            return true;
    }
    return false;
}

// Sets errno only when it refuses, so a caller can chain it with the other checks and the one that
// objected leaves its error.
bool TFakeFileSystem::Refused(const std::string& absolutePath)
{
    if (!IsReadOnly(absolutePath))
        return false;
    errno = EACCES;
    return true;
}

bool TFakeFileSystem::RefusedOpen(const std::string& absolutePath)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // The key is built as in RefuseOpen; the value is the errno to report.
    const auto refused = mRefusedOpens.find(Lexical(ResolvePathCase(absolutePath)));
    if (refused == mRefusedOpens.end())
        return false;
    errno = refused->second;
    return true;
}

bool TFakeFileSystem::ConsumeFault(EFileOp op, bool* shortWrite)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // Counted before any fault is looked at, so failing calls show up in Calls too.
    ++mCalls[op];
    bool triggered = false;
    int error = 0;
    bool isShort = false;
    for (auto fault = mFaults.begin(); fault != mFaults.end();) {
        // Every fault planned for this op counts down on each call. With faults at 1 and 3, the
        // first call fails, the second passes and the third fails. Faults that fall due together
        // are all removed, and the one planned first gives the error.
        if (fault->op == op && --fault->countdown == 0) {
            if (!triggered) {
                triggered = true;
                error = fault->error;
                isShort = fault->shortWrite;
            }
            fault = mFaults.erase(fault);
        } else {
            ++fault;
        }
    }
    // Written on every call, so the caller gets false when nothing was triggered.
    if (shortWrite)
        *shortWrite = isShort;
    if (triggered)
        errno = error;
    return triggered;
}

bool TFakeFileSystem::StopsChange()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    ++mChanges;
    // Negative means no limit. With 2 left, two changes pass and the third fails; the count then
    // stays at 0, so all later ones fail as well.
    if (mChangesLeft < 0)
        return false;
    if (mChangesLeft == 0) {
        errno = EIO;
        return true;
    }
    --mChangesLeft;
    return false;
}

size_t TFakeFileSystem::AllowedWrite(size_t size)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (mDiskSpace < 0)
        return size;
    size_t allowed = std::min<size_t>(size, static_cast<size_t>(mDiskSpace));
    // The space is charged for what is allowed, before the real write happens. With 100 left, two
    // writes of 60 get 60 and then 40.
    mDiskSpace -= static_cast<int64_t>(allowed);
    return allowed;
}

void TFakeFileSystem::FailCall(EFileOp op, int nth, int error)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // The countdown is lowered before it is compared with 0, so a start of 0 would skip past it
    // and not fire; hence at least 1.
    mFaults.push_back({op, std::max(nth, 1), error, false});
}

void TFakeFileSystem::ShortWrite(int nth)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    mFaults.push_back({EFileOp::Write, std::max(nth, 1), ENOSPC, true});
}

void TFakeFileSystem::SetDiskSpace(int64_t bytes)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // All negative values become -1, the mark for no limit; 0 is a disk already full.
    mDiskSpace = bytes < 0 ? -1 : bytes;
}

void TFakeFileSystem::SetReadOnly(const std::string& folder, bool readOnly)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    std::string path = Lexical(ResolvePathCase(Absolute(folder)));
    if (readOnly) {
        mReadOnly.insert(path);
    } else {
        mReadOnly.erase(path);
    }
}

void TFakeFileSystem::RefuseOpen(const std::string& path, int error)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // Refusing the same file again replaces the error.
    mRefusedOpens[Lexical(ResolvePathCase(Absolute(path)))] = error;
}

void TFakeFileSystem::StopAfterChanges(int changes)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // A negative count must not reach mChangesLeft, where it would mean no stop at all; it stops
    // at once instead.
    mChangesLeft = std::max(changes, 0);
}

void TFakeFileSystem::ClearFaults()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // Only the plans are dropped. The call counts, the change count and the written names carry
    // on.
    mFaults.clear();
    mReadOnly.clear();
    mRefusedOpens.clear();
    mDiskSpace = -1;
    mChangesLeft = -1;
}

void TFakeFileSystem::Written(const std::string& absolutePath)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // Kept in the spelling asked for, without ResolvePathCase, so names differing only in case are
    // separate entries.
    mWritten.insert(Lexical(absolutePath));
}

std::set<std::string> TFakeFileSystem::WrittenNames() const
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    return mWritten;
}

int TFakeFileSystem::Calls(EFileOp op) const
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    auto found = mCalls.find(op);
    return found == mCalls.end() ? 0 : found->second;
}

int TFakeFileSystem::Changes() const
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    return mChanges;
}

std::unique_ptr<IHostFile> TFakeFileSystem::Open(const std::string& path, const char* mode)
{
    std::string absolute = Absolute(path);
    if (ConsumeFault(EFileOp::Open))
        return nullptr;
    // Only opens that can write count as a change; reading still works after the stop and in
    // read-only folders.
    if (OpensToWrite(mode)) {
        Written(absolute);
        if (StopsChange() || Refused(absolute))
            return nullptr;
    }
    // Applies to every mode, reading included.
    if (RefusedOpen(absolute))
        return nullptr;
    std::unique_ptr<IHostFile> file = mReal.Open(absolute, mode);
    if (!file)
        return nullptr;
    return std::make_unique<TFakeFile>(std::move(file), *this);
}

bool TFakeFileSystem::Rename(const std::string& from, const std::string& to)
{
    std::string source = Absolute(from), target = Absolute(to);
    Written(target);
    // The order matters: a planned fault ends the call before a change is counted. Both ends are
    // checked, since a rename alters the folder it leaves as well as the one it enters.
    if (ConsumeFault(EFileOp::Rename) || StopsChange() || Refused(source) || Refused(target))
        return false;
    return mReal.Rename(source, target);
}

bool TFakeFileSystem::Remove(const std::string& path)
{
    std::string absolute = Absolute(path);
    if (ConsumeFault(EFileOp::Remove) || StopsChange() || Refused(absolute))
        return false;
    return mReal.Remove(absolute);
}

bool TFakeFileSystem::ClearName(const std::string& path)
{
    std::string absolute = Absolute(path);
    // Shares the counter and the faults of Remove, so a fault planned for the nth Remove may fall
    // due here.
    if (ConsumeFault(EFileOp::Remove) || Refused(absolute))
        return false;
    return mReal.ClearName(absolute);
}

bool TFakeFileSystem::Access(const std::string& path, EAccessMode mode)
{
    std::string absolute = Absolute(path);
    // Only a question about writing can be refused here; no call or change is counted.
    if ((mode & ACCESS_WRITE) && Refused(absolute))
        return false;
    return mReal.Access(absolute, mode);
}

bool TFakeFileSystem::MakeFolder(const std::string& path)
{
    std::string absolute = Absolute(path);
    if (ConsumeFault(EFileOp::MakeFolder))
        return false;
    // A folder that already exists is a success and no change, even after the stop or below a
    // read-only folder.
    if (mReal.IsFolder(absolute))
        return true;
    if (StopsChange() || Refused(absolute))
        return false;
    return mReal.MakeFolder(absolute);
}

bool TFakeFileSystem::MakeLink(const std::string& path, const std::string& target)
{
    // Not a name written under: a link is made only where nothing stands, so
    // nothing put at the name is ever written through.
    std::string absolute = Absolute(path);
    // Links have no EFileOp of their own, so only the stop and the read-only folders can make this
    // fail.
    if (StopsChange() || Refused(absolute))
        return false;
    return mReal.MakeLink(absolute, target);
}

bool TFakeFileSystem::IsFolder(const std::string& path) { return mReal.IsFolder(Absolute(path)); }

bool TFakeFileSystem::ListFolder(const std::string& path, std::vector<TFolderEntry>& entries)
{
    return mReal.ListFolder(Absolute(path), entries);
}

std::string TFakeFileSystem::FullPath(const std::string& path)
{
    if (path.empty())
        return "";
    return Lexical(Absolute(path));
}

std::string TFakeFileSystem::ResolvePath(const std::string& path) { return mReal.ResolvePath(Absolute(path)); }

std::unique_ptr<IHostMapping> TFakeFileSystem::MapFile(const std::string& path)
{
    std::string absolute = Absolute(path);
    if (ConsumeFault(EFileOp::Map))
        return nullptr;
    return mReal.MapFile(absolute);
}
