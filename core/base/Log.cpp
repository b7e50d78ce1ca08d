#include "core/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#include "core/base/String.h"
#include "host/system/Clock.h"
#include "host/system/FileAtName.h"
#include "host/system/PathCase.h"

namespace {

constexpr off_t kWrapLimit = 102400;
constexpr off_t kWrapRestart = 51200;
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
// cursor thread, so the whole log state is behind one lock.
std::mutex gLogLock;
std::string gLogPath;
off_t gWriteOffset = 0;
IClock* gLogClock = nullptr;
uint64_t gLinesWritten = 0;
std::vector<TRecentLine> gRecentLines;

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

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

void WriteLine(const std::string& message)
{
    // Never written through a link found at the log's name: the link goes,
    // and the log begins anew in a file of its own.
    TFoundAtName found;
    int fd = OpenRegularFile(gLogPath, O_RDWR | O_CREAT, &found);
    if (fd < 0)
        return;
    // A file shorter than the next line's place was made anew (deleted under
    // us, or a link replaced): it starts afresh rather than leave a gap of
    // zero bytes up to the old offset.
    const off_t end = lseek(fd, 0, SEEK_END);
    if (end >= 0 && end < gWriteOffset)
        gWriteOffset = 0;
    std::string text;
    if (found.what == EFoundAtName::Link)
        text = Stamped("\"" + gLogPath + "\" was a link; the link alone was removed and the log begun anew");
    text += Stamped(message);
    bool ok;
    if (gWriteOffset <= kWrapLimit) {
        ok = lseek(fd, gWriteOffset, SEEK_SET) >= 0;
    } else {
        gWriteOffset = kWrapRestart;
        ok = lseek(fd, kWrapRestart, SEEK_SET) >= 0 && WriteAll(fd, kWrapMarker, sizeof kWrapMarker - 1);
    }
    if (ok && WriteAll(fd, text.data(), text.size())) {
        off_t position = lseek(fd, 0, SEEK_CUR);
        if (position >= 0)
            gWriteOffset = position;
    }
    close(fd);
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
        std::lock_guard<std::mutex> hold(gLogLock);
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
// made under, so that it neither costs the log nor takes its place. 0, or why
// the log could not be kept (it is removed then: the new one begins empty).
int KeepPreviousLog(const std::string& log, const std::string& old, TFoundAtName& atLog, TFoundAtName& atOld)
{
    bool present = false;
    if (!IsLogFile(log, present)) {
        if (present)
            ClearFileName(log, &atLog);
        return 0;
    }
    if (!IsLogFile(old, present) && present)
        ClearFileName(old, &atOld);
    if (rename(log.c_str(), old.c_str()) == 0)
        return 0;
    const int error = errno;
    unlink(log.c_str());
    return error;
}

}  // namespace

void SetLogFolder(const char* folder)
{
    if (folder && strncmp(folder, "__MEMORYMAX__", 13) == 0)
        return;
    std::string log, old;
    TFoundAtName atLog, atOld;
    int notKept = 0;
    {
        std::lock_guard<std::mutex> hold(gLogLock);
        if (!gLogPath.empty())
            EndRepeats(true);
        gRecentLines.clear();
        gLinesWritten = 0;
        gWriteOffset = 0;
        if (!folder || !*folder) {
            gLogPath.clear();
            return;
        }
        std::string path = NormalizeSeparators(folder);
        std::error_code error;
        std::filesystem::create_directories(path, error);
        gLogPath = path + "/logfile.txt";
        log = gLogPath;
        old = path + "/logfile.old.txt";
        notKept = KeepPreviousLog(log, old, atLog, atOld);
    }
    // Told once the lock is let go: the report writes to this log.
    ReportFoundAtName(log, atLog);
    ReportFoundAtName(old, atOld);
    if (notKept != 0)
        TraceLog("The log of the run before could not be kept as \"%s\" (%s); it was removed", old.c_str(),
                 std::strerror(notKept));
}

std::string GetLogPath()
{
    std::lock_guard<std::mutex> hold(gLogLock);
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
    std::lock_guard<std::mutex> hold(gLogLock);
    if (!gLogPath.empty())
        Say(message.CStr());
}

void SetLogClock(IClock* clock)
{
    std::lock_guard<std::mutex> hold(gLogLock);
    gLogClock = clock;
}
