#pragma once
#include <string>

// What was found at a name the game opens a file under, when it was not a
// plain file of the game's own, and what became of it.
enum class EFoundAtName {
    Nothing,         // a regular file of one name, or nothing at all
    NotRegularFile,  // a folder, FIFO, device, socket or link loop: not opened, left as it was
    Link,            // a symbolic link, or a second name of a file elsewhere: the link alone removed
    Removed,         // a FIFO, device, socket or empty folder in the way of a new file: removed
    MovedAside,      // a folder with content in the way of a new file: moved aside, whole
};

struct TFoundAtName {
    EFoundAtName what = EFoundAtName::Nothing;
    std::string movedTo;  // where a folder was moved aside to
    // A file was made new in the place of the link (only an open that
    // creates makes one).
    bool madeNew = false;
};

// Opens the path on disk, as it is written, with the open(2) flags (a
// non-waiting open and close-on-exec added), and keeps the descriptor only
// when it is a regular file: -1 otherwise, errno EISDIR for a folder, ELOOP
// for a link loop, ENXIO for a FIFO, a device or a socket, each left as it
// is. An open that can write never writes through a link found at the name:
// a symbolic link there, or a file that has other names too (a hard link),
// is removed (its target and the other names keep their bytes) and the file
// made new, when the flags create, with the permissions (less the umask).
// found (may be null) tells what was met.
int OpenRegularFile(const std::string& path, int flags, TFoundAtName* found, unsigned permissions = 0666);

// Makes room for a file made new at the path: whatever is there goes. A
// file, a link (never its target), a FIFO, a device, a socket or an empty
// folder is removed; a folder with content is moved aside, whole, to the
// first free name of "<path>.aside", "<path>.aside2" ... beside it. True
// when nothing is at the name afterwards (errno set otherwise). found (may
// be null) tells what was met, a plain file left by a crash counting as
// nothing.
bool ClearFileName(const std::string& path, TFoundAtName* found);

// The text of a symbolic link at the path itself (not one further up the
// path) into target; false when no symbolic link is there.
bool ReadLinkAt(const std::string& path, std::string& target);

// Told each finding other than Nothing, with the path as the caller named
// it: whoever keeps the log says what became of the name. Null (the start)
// tells no one; errno is the caller's again after the call.
void SetFoundAtNameReport(void (*report)(const std::string& path, const TFoundAtName& found));
void ReportFoundAtName(const std::string& path, const TFoundAtName& found);
