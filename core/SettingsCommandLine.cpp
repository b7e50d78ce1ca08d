/*
 * Picks known markers out of a raw command line and passes their values to SetConfig or back to
 * the caller. The markers are searched for as plain substrings, so one is found even inside
 * another word, and quotes have no special meaning.
 */
#include "core/SettingsCommandLine.h"

#include "core/Config.h"

namespace {

// The text behind `start` up to the first blank (or the end).
TString WordAt(const TString& line, int start)
{
    const int blank = line.FindChar(' ', 0, start);
    return line.Substring(start, blank < 0 ? line.Length() - start : blank - start);
}

} // namespace

void ApplyStartupSwitches(const TString& commandLine)
{
    const int url = commandLine.Find("-url=");
    if (url >= 0)
        SetConfig("downloadurl", WordAt(commandLine, url + 5));
    if (commandLine.Find("--stringtest") >= 0)
        SetConfig("stringtest", "1");
}

TString ReadCheatCode(const TString& commandLine)
{
    const int cheat = commandLine.Find("--cheat");
    // "--cheat" and its separator are 8 characters; a line that ends sooner
    // carries no code.
    if (cheat < 0 || commandLine.Length() - cheat < 8)
        return "";
    // For "--cheat abc" the word starts at position 8 and is "abc".
    return WordAt(commandLine, cheat + 8);
}

void ApplyOptions(const TString& commandLine)
{
    const int options = commandLine.Find("options=");
    if (options < 0)
        return;
    const int length = commandLine.Length();
    // The 8 skips "options=" itself. In "options=a=1&b=2 x" the first pass sets a to 1 and moves
    // start behind the ampersand; the second finds no further ampersand, ends at the blank and
    // sets b to 2.
    for (int start = options + 8; start < length && commandLine.CharAt(start) != ' ';) {
        const int ampersand = commandLine.FindChar('&', 0, start);
        int end = ampersand;
        if (end < 0) {
            end = commandLine.FindChar(' ', 0, start);
            if (end < 0)
                end = length;
        }
        const TString pair = commandLine.Substring(start, end - start);
        const int equals = pair.FindChar('=');
        if (equals < 0)
            return;
        SetConfig(pair.Substring(0, equals), pair.Substring(equals + 1));
        if (ampersand < 0)
            return;
        start = ampersand + 1;
    }
}
