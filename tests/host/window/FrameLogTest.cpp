// The log of frames and clicks that the benchmarks in the real window
// read: a line for each, its time on the monotonic clock and what came (for
// a frame, what the drawing thread says it shows; a frame another thread
// shows is the pointer's, and a frame before any label a plain "frame").
// Each test runs in a process of its own, so the variable is set before
// the log first looks at it.

#include "host/window/FrameLog.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

long long MonotonicMicros()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

std::string TheScreen() { return "the screen -1 windowed"; }

TEST(FrameLog, EachFrameAndClickIsWrittenWithItsTimeAndWhatCame)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("frame_log_" + std::to_string(getpid()) + ".txt");
    std::filesystem::remove(path);
    setenv("TARNWICK_FRAME_LOG", path.c_str(), 1);
    const long long before = MonotonicMicros();
    FrameLog::Shown();
    FrameLog::SetLabel(&TheScreen);
    FrameLog::Shown();
    std::thread([] { FrameLog::Shown(); }).join();
    FrameLog::Clicked();
    FrameLog::SetLabel(nullptr);
    const long long after = MonotonicMicros();

    std::ifstream log(path);
    std::vector<std::pair<long long, std::string>> lines;
    long long micros = 0;
    std::string shown;
    while (log >> micros && std::getline(log >> std::ws, shown))
        lines.emplace_back(micros, shown);
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].second, "frame");
    EXPECT_EQ(lines[1].second, "the screen -1 windowed");
    EXPECT_EQ(lines[2].second, "pointer");
    EXPECT_EQ(lines[3].second, "click");
    long long last = before;
    for (const auto& [time, what] : lines) {
        EXPECT_GE(time, last) << what;
        last = time;
    }
    EXPECT_LE(last, after);
}

}  // namespace
