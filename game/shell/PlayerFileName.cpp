/*
 * Builds a saved game's file name from a player's name and a timer, and recognises such names
 * again by rebuilding them and comparing. Different names can share a stem ("a/b" and "a_b" both
 * give "a_b_"), so a name read back from a file need not be the one the player typed.
 */
#include "game/shell/PlayerFileName.h"

#include <cstring>

namespace {

// The name with what would leave the player folder made "_", and the "_"
// before the timer.
TString FileStem(const TString& playerName)
{
    TString name;
    for (int i = 0; i < playerName.Length(); ++i) {
        const auto byte = static_cast<unsigned char>(playerName.CharAt(i));
        // A pair of dots becomes a single "_" and the second dot is skipped: "a..b" gives "a_b". A
        // lone dot stays.
        if (byte == '.' && i + 1 < playerName.Length() && playerName.CharAt(i + 1) == '.') {
            name += '_';
            ++i;
        } else if (byte == '/' || byte == '\\' || byte == ':' || byte < 32 || byte == 127) {
            name += '_';
        } else {
            name += static_cast<char>(byte);
        }
    }
    return name + "_";
}

// Timers above the signed range come out negative: 4294967295 gives "-1".
TString TimerText(uint32_t timer) { return TString::Format("%d", static_cast<int32_t>(timer)); }

}  // namespace

TString PlayerFileName(const TString& playerName, uint32_t timer) { return FileStem(playerName) + TimerText(timer); }

bool IsPlayerFileNameOf(const TString& fileName, const TString& playerName)
{
    const TString stem = FileStem(playerName);
    if (fileName.Length() <= stem.Length() || std::memcmp(fileName.CStr(), stem.CStr(), size_t(stem.Length())) != 0)
        return false;
    const TString timer = fileName.Substring(stem.Length());
    // Only the timer's own decimal form: no sign or zero in front, nothing
    // after it, nothing beyond 32 bits.
    int64_t value = 0;
    int i = timer.CharAt(0) == '-' ? 1 : 0;
    if (i == timer.Length() || timer.Length() > 11)
        return false;
    for (; i < timer.Length(); ++i) {
        const char digit = timer.CharAt(i);
        if (digit < '0' || digit > '9')
            return false;
        value = value * 10 + (digit - '0');
    }
    if (timer.CharAt(0) == '-')
        value = -value;
    // Writing the number out again and comparing refuses forms such as "007" and "-0". The range
    // test must come first, as eleven digits can exceed 32 bits.
    return value >= INT32_MIN && value <= INT32_MAX &&
           std::strcmp(TimerText(uint32_t(int32_t(value))).CStr(), timer.CStr()) == 0;
}

TString PlayerNameOfFile(const TString& fileName)
{
    // The last "_" is the separator because the name may hold others: "Ann_B_12" gives "Ann_B".
    const int separator = fileName.FindChar('_', TString::Backwards);
    if (separator <= 0)
        return TString();
    const TString name = fileName.Substring(0, separator);
    return IsPlayerFileNameOf(fileName, name) ? name : TString();
}
