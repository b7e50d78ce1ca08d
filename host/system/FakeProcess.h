#pragma once
#include <map>
#include <optional>

#include "host/system/Process.h"

// Thrown by TFakeProcess::ExitProcess so that a test can catch the exit.
struct TProcessExit {
    int code;
};

// A process whose command line, program path and working folder are set by
// the test. The working folder is only remembered (the test's real one is
// never changed); TFakeFileSystem resolves relative paths against it when the
// two are joined (TFakeHost does that).
class TFakeProcess : public IProcess {
public:
    TFakeProcess();

    std::string GetCommandLine() override { return mCommandLine; }
    std::string GetModuleFileName() override { return mModuleFileName; }
    std::string GetModuleFolder() override;
    std::string GetCurrentDirectory() override { return mCurrentDirectory; }
    bool SetCurrentDirectory(const std::string& path) override;
    [[noreturn]] void ExitProcess(int code) override;
    void EndOnSignals() override { mEndsOnSignals = true; }
    bool WantsCursorThread() override { return mWantsCursorThread; }
    int GetSystemMetrics(int index) override;
    void SetMetricsSource(TMetricsSource source) override { mSource = std::move(source); }

    void SetCommandLine(const std::string& commandLine) { mCommandLine = commandLine; }
    void SetModuleFileName(const std::string& path) { mModuleFileName = path; }
    void SetWantsCursorThread(bool wanted) { mWantsCursorThread = wanted; }
    // A fixed metric that wins over the installed source.
    void SetMetric(int index, int value) { mMetrics[index] = value; }
    // SetCurrentDirectory fails (the folder is kept) while set.
    void SetChangeDirectoryFails(bool fails) { mChangeDirectoryFails = fails; }

    // The code of the last ExitProcess call, if there was one.
    std::optional<int> ExitCode() const { return mExitCode; }
    bool EndsOnSignals() const { return mEndsOnSignals; }

private:
    std::string mCommandLine;
    std::string mModuleFileName;
    std::string mCurrentDirectory;
    bool mWantsCursorThread = false;
    bool mChangeDirectoryFails = false;
    bool mEndsOnSignals = false;
    std::map<int, int> mMetrics;
    TMetricsSource mSource;
    std::optional<int> mExitCode;
};
