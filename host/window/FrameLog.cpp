/*
 * Appends a timestamped line to a log for each frame or click. Shown picks the word by comparing
 * its thread with the one that last called SetLabel, so SetLabel must run on the drawing thread.
 */
#include "host/window/FrameLog.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<FrameLog::TLabel> gLabel{nullptr};
std::atomic<std::thread::id> gLabelThread{};

// The file named by the variable, opened on the first line; -1 without one.
int LogFile()
{
    // A static local is initialised once even when threads arrive together, so the file is opened
    // a single time; a failed open leaves -1 and is not tried again.
    static const int file = [] {
        const char* path = std::getenv("TARNWICK_FRAME_LOG");
        if (!path || !*path)
            return -1;
        const int opened = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (opened < 0)
            std::perror("TARNWICK_FRAME_LOG");
        return opened;
    }();
    return file;
}

// One write a line: a pipe takes it whole, however many threads write.
void Write(int file, const std::string& what)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds join into microseconds: 12 s and 345678 ns give 12000345.
    const std::string line =
        std::to_string(static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000) + " " + what + "\n";
    if (write(file, line.data(), line.size()) < 0)
        return;
}

}  // namespace

void FrameLog::SetLabel(TLabel label)
{
    // The thread is stored before the label, so whoever sees a new label also sees the thread it
    // belongs to.
    gLabelThread = std::this_thread::get_id();
    gLabel = label;
}

void FrameLog::Shown()
{
    const int file = LogFile();
    if (file < 0)
        return;
    const TLabel label = gLabel;
    if (!label)
        Write(file, "frame");
    else if (gLabelThread.load() != std::this_thread::get_id())
        Write(file, "pointer");
    else
        Write(file, label());
}

void FrameLog::Clicked()
{
    if (const int file = LogFile(); file >= 0)
        Write(file, "click");
}
