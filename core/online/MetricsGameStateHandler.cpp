/*
 * Each SetState, GetState and query call first reports the elapsed blocks that have come due, so
 * play time is checked as often as the game calls in. SetState then offers the name to a small
 * state machine over mMode, whose open block mCurrentBlock points into one of the block
 * containers. Names it does not take, apart from the folder and file settings, go to the
 * recorder's timers and texts. FinishSession has to run from a concrete handler's destructor,
 * because Report is pure virtual here.
 */
#include "core/online/MetricsGameStateHandler.h"

#include <cstring>

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsEnd(const std::string& name) { return StartsWith(name, "end-"); }

}  // namespace

TMetricsGameStateHandler::TMetricsGameStateHandler(const TMetricsServices& services) : mRecorder(services) {}

bool TMetricsGameStateHandler::SetState(const char* name, const char* value)
{
    RunDueReports();
    const std::string key = name;
    // An empty name is taken as well: there is nothing to record it under.
    if (key.empty() || ParseDefinition(key, value))
        return true;
    if (key == "commondatadir")
        return false;
    if (key == "userdatadir" || key == "outputfile") {
        if (key == "userdatadir")
            mRecorder.SetUserDataDir(value);
        else
            mRecorder.SetOutputFile(value);
        // The earlier play time is loaded before mRecording lets RunDueReports compare totals,
        // which would otherwise count this session alone.
        mRecorder.LoadPreviousTime();
        mRecording = true;
        return false;
    }
    mRecorder.UpdateTimer(key, value);
    mRecorder.StoreValue(key, value);
    return false;
}

const char* TMetricsGameStateHandler::GetState(const char* name, const char* value)
{
    RunDueReports();
    return mRecorder.GetState(name, value);
}

bool TMetricsGameStateHandler::QueryRestartMode()
{
    RunDueReports();
    return false;
}

bool TMetricsGameStateHandler::QueryJumpToMenu()
{
    RunDueReports();
    return false;
}

bool TMetricsGameStateHandler::QueryMuteGame()
{
    RunDueReports();
    return false;
}

bool TMetricsGameStateHandler::QueryPauseGame()
{
    RunDueReports();
    return false;
}

void TMetricsGameStateHandler::Shutdown()
{
    for (const auto& [name, block] : mSessionBlocks)
        Report(block, mRecorder);
    TGameStateHandler::Shutdown();
}

void TMetricsGameStateHandler::RunDueReports()
{
    if (!mRecording)
        return;
    // The map is sorted by minutes, so the first block not yet due ends the loop. With blocks at 5
    // and 10 and a total of 420000 ms, 420000 / 60000 = 7 reports the first and leaves the second.
    while (!mElapsedBlocks.empty()) {
        auto first = mElapsedBlocks.begin();
        // Reporting the open block would remove it under the adds to come.
        if (&first->second == mCurrentBlock || mRecorder.GetTotalTime() / 60000 < first->first)
            return;
        Report(first->second, mRecorder);
        mElapsedBlocks.erase(first);
    }
}

void TMetricsGameStateHandler::FinishSession()
{
    // Lifts the guard in RunDueReports that holds back the open block. The total is saved last,
    // since the next session takes blocks up to the saved minutes as already reported.
    mCurrentBlock = nullptr;
    RunDueReports();
    mRecorder.SaveTotalTime();
}

bool TMetricsGameStateHandler::ParseDefinition(const std::string& name, const char* value)
{
    // Only the top level looks for "begin-" names; inside an open block they match nothing and are
    // swallowed, so blocks do not nest.
    switch (mMode) {
    case TMode::TopLevel:
        return BeginBlock(name, value);
    case TMode::SkippedElapsed:
        SkipBlock(name);
        return true;
    default:
        ProcessBlock(name, value);
        return true;
    }
}

bool TMetricsGameStateHandler::BeginBlock(const std::string& name, const char* value)
{
    if (name == "begin-status") {
        mMode = TMode::Status;
        mStatusBlock = std::make_unique<TStatusBlock>(value);
        mCurrentBlock = mStatusBlock.get();
    } else if (name == "begin-session") {
        mMode = TMode::Session;
        // A repeated name finds its existing block, and later adds extend it. Map elements keep
        // their address when others are inserted, so the pointer stays good.
        mCurrentBlock = &mSessionBlocks.try_emplace(TString(value), value).first->second;
        mCurrentBlock->SetName(value);
    } else if (StartsWith(name, "begin-elapsed")) {
        BeginElapsedBlock(name, value);
    } else {
        return false;
    }
    return true;
}

void TMetricsGameStateHandler::BeginElapsedBlock(const std::string& name, const char* value)
{
    // "begin-elapsed" has 13 characters and the separator is the 14th, so in "begin-elapsed-90"
    // offset 14 reads 90. The open block is cleared first because two paths below return without
    // one.
    mMode = TMode::Elapsed;
    mCurrentBlock = nullptr;
    // The minutes follow one separator character; a number out of range
    // counts as no number.
    const int32_t minutes = name.size() > 14 ? TMetricsRecorder::ParseNumber(name.c_str() + 14).value_or(0) : 0;
    if (minutes == 0) {
        // The adds that follow go nowhere until the block's end.
        ReportError("Incorrect time value in: " + name);
        return;
    }
    // Reported in an earlier session.
    if (uint32_t(minutes) <= mRecorder.GetEarlierPlayTime() / 60000) {
        mMode = TMode::SkippedElapsed;
        return;
    }
    mCurrentBlock = &mElapsedBlocks.try_emplace(uint32_t(minutes), value).first->second;
    // When the minutes are already in the map, the block keeps its values and takes the newer
    // name.
    mCurrentBlock->SetName(value);
}

void TMetricsGameStateHandler::ProcessBlock(const std::string& name, const char* value)
{
    // Only the prefix counts, so any "end-" name closes whichever block is open.
    if (IsEnd(name)) {
        if (mMode == TMode::Status) {
            // Reporting has to come before the reset, which frees the block mCurrentBlock still
            // points at.
            Report(*mStatusBlock, mRecorder);
            mStatusBlock.reset();
        }
        mCurrentBlock = nullptr;
        mMode = TMode::TopLevel;
        return;
    }
    if (!mCurrentBlock)
        return;
    if (name == "add-state")
        mCurrentBlock->AddValue(std::make_shared<TStatusValue>(value));
    else if (name == "add-timer")
        mCurrentBlock->AddValue(std::make_shared<TElapsedTimeValue>(value));
    else if (name == "add-value")
        mCurrentBlock->AddValue(std::make_shared<TConstValue>(value));
}

void TMetricsGameStateHandler::SkipBlock(const std::string& name)
{
    if (IsEnd(name))
        mMode = TMode::TopLevel;
}

void TMetricsGameStateHandler::ReportError(const std::string& message)
{
    mRecorder.WriteRecord("TBrinkwatchHandlerError", {message});
}
