#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Seek origins, as stdio numbers them.
enum ESeekOrigin { FILE_BEGIN = 0, FILE_CURRENT = 1, FILE_END = 2 };

// Access tests (_waccess modes).
enum EAccessMode { ACCESS_EXISTS = 0, ACCESS_WRITE = 2, ACCESS_READ = 4, ACCESS_READ_WRITE = 6 };

// An open file, stdio-like. In text mode ("rt", "wt", "at") reading turns
// CR LF into LF and writing turns LF into CR LF; Tell, Seek and Length always
// count raw bytes of the file. Every failing call sets errno.
class IHostFile {
public:
    virtual ~IHostFile() = default;  // closes the file when Close was not called

    // Bytes delivered into data (after text conversion); less than size at the
    // end of the file or on an error.
    virtual size_t Read(void* data, size_t size) = 0;

    // Bytes of data taken (before text conversion); less than size on an error
    // such as a full disk.
    virtual size_t Write(const void* data, size_t size) = 0;

    virtual bool Seek(int64_t offset, ESeekOrigin origin) = 0;
    virtual int64_t Tell() = 0;
    virtual int64_t Length() = 0;
    // True once a read has run into the end of the file.
    virtual bool Eof() = 0;

    // Next character as 0..255, or -1 at the end.
    virtual int GetC() = 0;
    // Pushes one character back; returns it, or -1 when c is -1.
    virtual int UngetC(int c) = 0;

    // Hands buffered data to the system; Sync also waits until it is on disk.
    virtual bool Flush() = 0;
    virtual bool Sync() = 0;

    // Flushes and closes; false when buffered data could not be written. The
    // file is closed either way.
    virtual bool Close() = 0;
};

// A read-only view of a whole file.
class IHostMapping {
public:
    virtual ~IHostMapping() = default;  // unmaps
    virtual const uint8_t* Data() const = 0;
    virtual size_t Size() const = 0;
};

// Whether an IFileSystem::Open mode can change the file: a write, append or
// "r+" mode.
inline bool OpensToWrite(const char* mode)
{
    return mode && (mode[0] == 'w' || mode[0] == 'a' || (mode[0] == 'r' && mode[1] == '+'));
}

struct TFolderEntry {
    std::string name;  // without the folder
    bool isFolder = false;
};

// Files and folders (stdio, FindFirstFile, GetFullPathName, file mapping).
//
// Paths are UTF-8; "\" is taken as "/", as Windows does. A path that does not
// exist as written is looked up again without regard to case, one component at
// a time, so that data written for a case-insensitive file system is found;
// names that match nothing keep the case they were given (a new file is made
// with the caller's spelling). On failure errno holds the reason.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // mode: "rb", "rt", "wb", "wt", "ab", "at", "r+b" or "r+t" ("r", "w",
    // "a" and "r+" alone mean text). Read modes need an existing file; write
    // modes truncate or create; append modes write at the end; "r+" modes read
    // and write an existing file from its start, and count as writes (a link
    // at the name is treated as write modes treat it, and no file is made in
    // its place). A write mode ending in "x" ("wbx") only creates:
    // it fails with EEXIST when anything is at the name, a symbolic link
    // included. Null on failure (errno set; EINVAL for a bad mode).
    // Only a regular file is opened, and the call never waits: a folder fails
    // with EISDIR, a FIFO, a device or a socket with ENXIO, a link loop with
    // ELOOP, each left as it is. A write or append mode never writes through
    // a link at the name (a symbolic link, or a hard link to a file with
    // other names): the link alone is removed and the file made new. Each is
    // told to the report (FileAtName.h).
    virtual std::unique_ptr<IHostFile> Open(const std::string& path, const char* mode) = 0;

    // Replaces an existing target, atomically where the system allows.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // Makes room for a file made new ("wbx") at the path, whatever is there
    // (ClearFileName in FileAtName.h, told to the report). True when the
    // name is free afterwards.
    virtual bool ClearName(const std::string& path) = 0;
    // False for a link loop too (ELOOP), which is told to the report as
    // Open tells it.
    virtual bool Access(const std::string& path, EAccessMode mode) = 0;
    // Makes the folder and any missing parents; true when it exists afterwards.
    virtual bool MakeFolder(const std::string& path) = 0;
    // Makes a symbolic link at the path holding the text; false (errno set,
    // EEXIST when anything is at the name) when it could not be made.
    virtual bool MakeLink(const std::string& path, const std::string& target) = 0;
    virtual bool IsFolder(const std::string& path) = 0;

    // Entries of a folder without "." and "..", sorted by name.
    virtual bool ListFolder(const std::string& path, std::vector<TFolderEntry>& entries) = 0;

    // Absolute form of the path, "." and ".." removed; "" on failure.
    virtual std::string FullPath(const std::string& path) = 0;

    // The real path on disk for the name after the case-insensitive look-up.
    virtual std::string ResolvePath(const std::string& path) = 0;

    // Maps the whole file read-only. Null on failure; an empty file cannot be
    // mapped (EINVAL), and what is not a regular file is refused as Open
    // refuses it.
    virtual std::unique_ptr<IHostMapping> MapFile(const std::string& path) = 0;
};
