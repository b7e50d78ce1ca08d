#pragma once
#include <string>

class IClock;
class IFileSystem;

// The framework's log: "logfile.txt" in the log folder, one line per call,
// each line stamped with the local time, but for a line said again while it
// is among the last ten lines written: that is counted rather than written,
// and the count is written ("The line "..." came 4 more times, the last at
// ...") once the line has not come for ten lines, or the log ends (turned
// off or to another folder, or the process exits). The file is opened and closed for
// every line and stays bounded: once a line ends past 102400 bytes the next
// one goes to offset 51200, behind a wrap marker, so the first 51200 bytes are
// kept and the rest is overwritten as a ring. Lines from several threads are
// written whole. Every file the log writes, moves or removes goes through the
// files it is given (SetLogFiles), as every other file of the framework does,
// so that whatever those refuse (a data folder another copy of the game
// holds) the log does not write either. A link found at the log's name is
// never written through: the link alone is removed, and the log begins
// anew; the files' report of what they found at a name is the line that
// says so, written before the line that met it.

// Starts the log in the folder (made when missing). The log there before
// becomes "logfile.old.txt" (replacing the one before it); whatever else
// stands at either name (a folder, a FIFO, a link) is cleared as by
// IFileSystem::ClearName, and a log that could not be kept is said so in the
// new one, with what became of it: removed, or else emptied.
// Null turns logging off. A text that begins with "__MEMORYMAX__" leaves the
// log as it is.
void SetLogFolder(const char* folder);

// The files the log goes through; null (the start) returns to the
// process's own host's (DefaultHost).
void SetLogFiles(IFileSystem* files);

// The log goes on in the folder its own was moved to (its file with it),
// where it is, counts and all: nothing more is written at the old path,
// which may now be another's. Null stops it there, its counts unwritten.
void MoveLogFolder(const char* folder);

// The log file's path; empty while logging is off.
std::string GetLogPath();

// printf-style; writes one line, or counts a repeat.
void TraceLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The clock whose wall time stamps the lines; null (the start) uses the
// system's time.
void SetLogClock(IClock* clock);
