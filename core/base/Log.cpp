#include "core/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "core/base/String.h"
#include "host/system/Clock.h"
#include "host/system/PathCase.h"

namespace {

constexpr off_t kWrapLimit = 102400;
constexpr off_t kWrapRestart = 51200;
constexpr char kWrapMarker[] = "\n\n\n\n ****************** LOG WRAP AROUND ******************\n\n\n\n";

// Lines come from the main thread and also from the HTTP workers and the
// cursor thread, so the whole log state is behind one lock.
std::mutex gLogLock;
std::string gLogPath;
off_t gWriteOffset = 0;
IClock* gLogClock = nullptr;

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

void WriteLine(const TString& message)
{
    int fd = open(gLogPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        fd = open(gLogPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        // The file was deleted under us: start it afresh rather than leave a gap
        // of zero bytes up to the old offset.
        gWriteOffset = 0;
    }
    std::string line = TimeText() + ": " + message.CStr() + "\n";
    bool ok;
    if (gWriteOffset <= kWrapLimit) {
        ok = lseek(fd, gWriteOffset, SEEK_SET) >= 0;
    } else {
        gWriteOffset = kWrapRestart;
        ok = lseek(fd, kWrapRestart, SEEK_SET) >= 0 && WriteAll(fd, kWrapMarker, sizeof kWrapMarker - 1);
    }
    if (ok && WriteAll(fd, line.data(), line.size())) {
        off_t position = lseek(fd, 0, SEEK_CUR);
        if (position >= 0)
            gWriteOffset = position;
    }
    close(fd);
}

}  // namespace

void SetLogFolder(const char* folder)
{
    if (folder && strncmp(folder, "__MEMORYMAX__", 13) == 0)
        return;
    std::lock_guard<std::mutex> hold(gLogLock);
    gWriteOffset = 0;
    if (!folder || !*folder) {
        gLogPath.clear();
        return;
    }
    std::string path = NormalizeSeparators(folder);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    gLogPath = path + "/logfile.txt";
    // The run before keeps its log for one start more: what it said of a
    // damaged or unsaved file is still there after a restart.
    if (rename(gLogPath.c_str(), (path + "/logfile.old.txt").c_str()) != 0)
        unlink(gLogPath.c_str());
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
        WriteLine(message);
}

void SetLogClock(IClock* clock)
{
    std::lock_guard<std::mutex> hold(gLogLock);
    gLogClock = clock;
}
