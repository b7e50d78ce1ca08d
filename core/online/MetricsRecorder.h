#pragma once
// The statistics handler's tables and files: the last text and a
// millisecond timer per game-state name, the play time of this and earlier
// sessions (kept in "time.dat"), and the records appended to the statistics
// file ("metrics.txt" unless the game names another).
//
// A record is one line: the tag, the local date and time and the total play
// time in seconds, then the fields, separated by commas and ended by CR LF.
// Texts are byte strings and names compare byte by byte.

#include "core/online/MetricsServices.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TXmlNode;

class TMetricsRecorder {
public:
    explicit TMetricsRecorder(const TMetricsServices& services);
    // Appends the system information records, after every other record.
    ~TMetricsRecorder();
    TMetricsRecorder(const TMetricsRecorder&) = delete;
    TMetricsRecorder& operator=(const TMetricsRecorder&) = delete;

    // Platform time in milliseconds; all time arithmetic wraps at 32 bits.
    uint32_t Now() const;
    uint32_t GetSessionTime() const;
    // This session's time plus the earlier sessions'.
    uint32_t GetTotalTime() const;
    uint32_t GetEarlierPlayTime() const { return mEarlierPlayTime; }

    // The time file holds the total play time as 4 little-endian bytes; a
    // file of any other length is not believed.
    void LoadPreviousTime();
    void SaveTotalTime() const;

    // Records go to the folder followed by the file name. Setting the folder
    // also has the host write the system report when there is none yet.
    void SetUserDataDir(const std::string& folder);
    // A name without a leading "/" gets one.
    void SetOutputFile(const std::string& name);
    const std::string& GetOutputPath() const { return mOutputPath; }

    // "elapsed-time" + one separator + a name sets that name's timer to the
    // value in milliseconds. For other names "0" stops the timer, a value
    // beginning "restart" runs it from zero, and anything else runs it on.
    void UpdateTimer(const std::string& name, const std::string& value);
    void StoreValue(const std::string& name, const std::string& value) { mValues[name] = value; }
    // An "elapsed-time" name reads that name's timer in milliseconds,
    // right-aligned in 12 characters; any other name gives the value. The
    // text stays valid until the next call.
    const char* GetState(const std::string& name, const char* value);

    // The last text stored for the name; null when none was.
    const std::string* FindValue(const std::string& name) const;
    // The timer's milliseconds as they stand now; 0 without a timer.
    int32_t ReadTimer(const std::string& name) const;

    // "DD.MM.YYYY,HH:MM:SS,<total play seconds>".
    std::string FormatTimestamp() const;
    // Appends one record; a file that cannot be opened drops it.
    void WriteRecord(const std::string& tag, const std::vector<std::string>& fields) const;
    // Quotes doubled; enclosed in quotes unless it begins with a digit and
    // holds no comma, CR or LF.
    static std::string EncodeField(const std::string& text);
    // Tags are written bare, unless they hold what would break the line
    // apart; those are encoded like a field.
    static std::string EncodeTag(const std::string& tag);

    // "DxInfo" from the graphics device, then "DxDiagNames" and "DxDiag"
    // from the system report "user:dxdiag.xml".
    void WriteSystemInfo() const;
    // Reads the report's entries: the names found and one text per entry
    // looked up ("none" for a missing one).
    static void ReadSystemReport(const TXmlNode& document, std::vector<std::string>& names,
                                 std::vector<std::string>& values);
    // The element's text, its name added to names; "none" without one.
    static std::string GetChildText(const TXmlNode* element, std::vector<std::string>& names);

    // A decimal number as atoi reads it; none when it does not fit 32 bits.
    static std::optional<int32_t> ParseNumber(const char* text);

private:
    // The timer an "elapsed-time" name names; none for other names.
    static std::optional<std::string> ElapsedTimeTarget(const std::string& name);
    void WriteDeviceCaps() const;

    TMetricsServices mServices;
    std::map<std::string, std::string> mValues;
    // Milliseconds: 0 or more is a stopped timer, negative a running one
    // whose time is the stored value plus now.
    std::map<std::string, int32_t> mTimers;
    const uint32_t mSessionStart;
    uint32_t mEarlierPlayTime = 0;
    std::string mFolder;
    std::string mFileName = "/metrics.txt";
    std::string mOutputPath;
    std::string mTimeFilePath;
    char mTimerText[16] = {};
};
