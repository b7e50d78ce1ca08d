#include "core/base/Log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include "core/base/DefaultHost.h"
#include "core/base/String.h"
#include "host/system/Clock.h"
#include "host/system/FileSystem.h"
#include "host/system/HostServices.h"
#include "host/system/PathCase.h"

namespace {

constexpr int64_t kWrapLimit = 102400;
constexpr int64_t kWrapRestart = 51200;
constexpr char kWrapMarker[] = "\n\n\n\n ****************** LOG WRAP AROUND ******************\n\n\n\n";

// A line said again while it is among the last lines written is not
// written again, but counted: a failure that repeats at every save, in
// turn with the lines of the others, is said once, and its count once it
// has stopped for this many other lines or the log ends.
constexpr size_t kRecentLines = 10;

struct TRecentLine {
    std::string text;
    // Lines written when it was last said.
    uint64_t lastSaid = 0;
    int repeats = 0;
    std::string lastTime;
};

// Lines come from the main thread and also from the HTTP workers and the
// cursor thread, so the whole log state is behind one lock. The thread that
// holds it takes it again when the files the log writes through say a line
// of their own (what they found at a name, the claim on the data folder):
// such a line waits in gHeldBack while the log is at its file, and goes
// into the file before the line being written.
std::recursive_mutex gLogLock;
IFileSystem* gLogFiles = nullptr;
bool gAtFile = false;
std::vector<std::string> gHeldBack;
std::string gLogPath;
int64_t gWriteOffset = 0;
IClock* gLogClock = nullptr;
uint64_t gLinesWritten = 0;
std::vector<TRecentLine> gRecentLines;

IFileSystem& LogFiles() { return gLogFiles ? *gLogFiles : *DefaultHost().files; }

// The local time as ctime writes it, without its newline.
std::string TimeText()
{
    std::time_t now = gLogClock ? gLogClock->GetWallTime() : std::time(nullptr);
    std::tm local;
    char text[64];
    if (!localtime_r(&now, &local) || strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local) == 0)
        return "";
    return text;
}

std::string Stamped(const std::string& text) { return TimeText() + ": " + text + "\n"; }

// The log's file, opened to write where the offset says, or made. It is
// never written through a link found at its name: the files clear the link
// and say so. Opening may move the log (its folder was found to be
// another's): it is opened where it went.
std::unique_ptr<IHostFile> OpenLog()
{
    gAtFile = true;
    std::unique_ptr<IHostFile> file;
    for (int tries = 0; !file && tries < 2 && !gLogPath.empty(); ++tries) {
        const std::string path = gLogPath;
        file = LogFiles().Open(path, "r+b");
        if (!file && errno == ENOENT)
            file = LogFiles().Open(path, "wb");
        if (!file && gLogPath == path)
            break;
    }
    gAtFile = false;
    return file;
}

void WriteLine(const std::string& message)
{
    std::unique_ptr<IHostFile> file = OpenLog();
    std::string text;
    for (const std::string& line : gHeldBack)
        text += Stamped(line);
    gHeldBack.clear();
    if (!file)
        return;
    text += Stamped(message);
    // A file shorter than the next line's place was made anew (deleted under
    // us, or a link replaced): it starts afresh rather than leave a gap of
    // zero bytes up to the old offset.
    const int64_t end = file->Length();
    if (end >= 0 && end < gWriteOffset)
        gWriteOffset = 0;
    bool ok;
    if (gWriteOffset <= kWrapLimit) {
        ok = file->Seek(gWriteOffset, FILE_BEGIN);
    } else {
        gWriteOffset = kWrapRestart;
        ok = file->Seek(kWrapRestart, FILE_BEGIN) &&
             file->Write(kWrapMarker, sizeof kWrapMarker - 1) == sizeof kWrapMarker - 1;
    }
    if (ok && file->Write(text.data(), text.size()) == text.size()) {
        const int64_t position = file->Tell();
        if (position >= 0)
            gWriteOffset = position;
    }
    file->Close();
}

// Plain strings: the last counts are written as the process exits, when
// the framework's own string may be gone.
void WriteRepeats(const TRecentLine& line)
{
    if (line.repeats > 0)
        WriteLine("The line \"" + line.text + "\" came " + std::to_string(line.repeats) + " more time" +
                  (line.repeats == 1 ? "" : "s") + ", the last at " + line.lastTime);
}

// The counts of the lines that have not come again for kRecentLines lines,
// or of all of them when the log ends.
void EndRepeats(bool all)
{
    for (auto line = gRecentLines.begin(); line != gRecentLines.end();) {
        if (all || gLinesWritten - line->lastSaid >= kRecentLines) {
            WriteRepeats(*line);
            line = gRecentLines.erase(line);
        } else {
            ++line;
        }
    }
}

void Say(const std::string& message)
{
    for (TRecentLine& line : gRecentLines) {
        if (line.text == message) {
            line.lastSaid = gLinesWritten;
            ++line.repeats;
            line.lastTime = TimeText();
            return;
        }
    }
    ++gLinesWritten;
    EndRepeats(false);
    WriteLine(message);
    gRecentLines.push_back({message, gLinesWritten, 0, std::string()});
}

// The log's end: whatever repeats are counted are written. At exit too, as
// the game never turns its log off.
struct TLogEnd {
    ~TLogEnd()
    {
        std::lock_guard<std::recursive_mutex> hold(gLogLock);
        // Whatever clock was set may be gone by now.
        gLogClock = nullptr;
        if (!gLogPath.empty())
            EndRepeats(true);
    }
} gLogEnd;

// A file of one name: what the log writes. Anything else at one of its
// names was put there by someone else.
bool IsLogFile(const std::string& path, bool& present)
{
    struct stat info;
    present = lstat(path.c_str(), &info) == 0;
    return present && S_ISREG(info.st_mode) && info.st_nlink == 1;
}

// The run before keeps its log for one start more: what it said of a damaged
// or unsaved file is still there after a restart. Whatever else stands at
// either name (a folder, a FIFO, a link) is cleared as at any name a file is
// made under, so that it neither costs the log nor takes its place. Empty,
// or the words for a log that could not be kept, saying what became of it.
std::string KeepPreviousLog(const std::string& log, const std::string& old)
{
    IFileSystem& files = LogFiles();
    bool present = false;
    if (!IsLogFile(log, present)) {
        if (present)
            files.ClearName(log);
        return "";
    }
    if (!IsLogFile(old, present) && present)
        files.ClearName(old);
    if (files.Rename(log, old))
        return "";
    const std::string cause = std::strerror(errno);
    // Lines written over one that was left would leave its tail behind them:
    // what cannot be removed is emptied (opened to write).
    const char* fate = files.Remove(log)       ? "it was removed"
                       : files.Open(log, "wb") ? "it could not be removed either, and was emptied for this run's log"
                                               : "it could be neither removed nor emptied";
    return "The log of the run before could not be kept as \"" + old + "\" (" + cause + "); " + fate;
}

}  // namespace

void SetLogFiles(IFileSystem* files)
{
    std::lock_guard<std::recursive_mutex> hold(gLogLock);
    gLogFiles = files;
}

void SetLogFolder(const char* folder)
{
    if (folder && strncmp(folder, "__MEMORYMAX__", 13) == 0)
        return;
    std::lock_guard<std::recursive_mutex> hold(gLogLock);
    if (!gLogPath.empty())
        EndRepeats(true);
    gRecentLines.clear();
    gLinesWritten = 0;
    gWriteOffset = 0;
    if (!folder || !*folder) {
        gLogPath.clear();
        return;
    }
    const std::string path = NormalizeSeparators(folder);
    gLogPath = path + "/logfile.txt";
    // What the files say while the log turns is the new log's first words.
    gAtFile = true;
    LogFiles().MakeFolder(path);
    const std::string notKept = KeepPreviousLog(gLogPath, path + "/logfile.old.txt");
    gAtFile = false;
    if (!notKept.empty())
        gHeldBack.push_back(notKept);
    std::vector<std::string> said;
    said.swap(gHeldBack);
    for (const std::string& line : said)
        Say(line);
}

void MoveLogFolder(const char* folder)
{
    std::lock_guard<std::recursive_mutex> hold(gLogLock);
    if (!folder || !*folder) {
        gRecentLines.clear();
        gLogPath.clear();
        return;
    }
    gLogPath = NormalizeSeparators(folder) + "/logfile.txt";
}

std::string GetLogPath()
{
    std::lock_guard<std::recursive_mutex> hold(gLogLock);
    return gLogPath;
}

void TraceLog(const char* format, ...)
{
    if (!format)
        return;
    va_list arguments;
    va_start(arguments, format);
    TString message = TString::FormatV(format, arguments);
    va_end(arguments);
    std::lock_guard<std::recursive_mutex> hold(gLogLock);
    if (gLogPath.empty())
        return;
    if (gAtFile)
        gHeldBack.push_back(message.CStr());
    else
        Say(message.CStr());
}

void SetLogClock(IClock* clock)
{
    std::lock_guard<std::recursive_mutex> hold(gLogLock);
    gLogClock = clock;
}
