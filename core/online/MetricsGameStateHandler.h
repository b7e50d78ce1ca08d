#pragma once
// The statistics handler: records every game-state name's last text and
// timer, and reads the definition language the game sends through the same
// names, with which it declares blocks of values to report:
//
//   "begin-status" (block name)   a block reported at its end
//   "begin-session" (block name)  a block reported at shutdown; blocks of one
//                                 name are merged
//   "begin-elapsed-N" (name)      a block reported once the play time of all
//                                 sessions reaches N minutes
//   "add-state", "add-timer", "add-value"   a value of the open block
//   "end-..."                     closes the open block
//
// While a block is open every name is taken, so no later handler sees it.
// How a block's record is written is left to the concrete handlers.

#include "core/base/String.h"
#include "core/online/MetricsRecorder.h"
#include "core/online/StatusBlock.h"
#include "core/runtime/GameStateHandler.h"

#include <cstdint>
#include <map>
#include <memory>

class TMetricsGameStateHandler : public TGameStateHandler {
public:
    explicit TMetricsGameStateHandler(const TMetricsServices& services);

    bool SetState(const char* name, const char* value) override;
    const char* GetState(const char* name, const char* value) override;
    bool QueryRestartMode() override;
    bool QueryJumpToMenu() override;
    bool QueryMuteGame() override;
    bool QueryPauseGame() override;
    // Reports every session block.
    void Shutdown() override;

    // Writes the record of one block.
    virtual void Report(const TStatusBlock& block, TMetricsRecorder& recorder) = 0;

    const TMetricsRecorder& Recorder() const { return mRecorder; }

protected:
    // Reports the elapsed blocks that have come due, in ascending order,
    // once recording has begun. A block still being defined waits for its
    // definition to close.
    void RunDueReports();
    // What a concrete handler's destructor does while its Report is still in
    // force: the due blocks (an unfinished definition included), then the
    // play time.
    void FinishSession();

private:
    enum class TMode { TopLevel, Session, Status, Elapsed, SkippedElapsed };

    bool ParseDefinition(const std::string& name, const char* value);
    bool BeginBlock(const std::string& name, const char* value);
    void BeginElapsedBlock(const std::string& name, const char* value);
    void ProcessBlock(const std::string& name, const char* value);
    void SkipBlock(const std::string& name);
    void ReportError(const std::string& message);

    // Declared first, so that it goes last: its destruction writes the
    // system information records.
    TMetricsRecorder mRecorder;
    TMode mMode = TMode::TopLevel;
    // Set once a folder or a file name for the records has arrived.
    bool mRecording = false;
    TStatusBlock* mCurrentBlock = nullptr;
    // The open status block; it lives only until its end.
    std::unique_ptr<TStatusBlock> mStatusBlock;
    std::map<TString, TStatusBlock> mSessionBlocks;
    std::map<uint32_t, TStatusBlock> mElapsedBlocks;
};
