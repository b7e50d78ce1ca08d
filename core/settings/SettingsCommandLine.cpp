#include "core/settings/SettingsCommandLine.h"

#include "core/settings/Config.h"

#include <cctype>

namespace {

// The text behind `start` up to the first blank (or the end).
TString WordAt(const TString& line, int start)
{
    const int blank = line.FindChar(' ', 0, start);
    return line.Substring(start, blank < 0 ? line.Length() - start : blank - start);
}

}  // namespace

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
    return WordAt(commandLine, cheat + 8);
}

void ApplyOptions(const TString& commandLine)
{
    const int options = commandLine.Find("options=");
    if (options < 0)
        return;
    const int length = commandLine.Length();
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

TString ReadWorkingDirectory(const TString& commandLine)
{
    const int wd = commandLine.Find("-wd=");
    if (wd < 0)
        return "";
    const int start = wd + 4;
    if (commandLine.CharAt(start) != '"')
        return WordAt(commandLine, start);
    const int close = commandLine.FindChar('"', 0, start + 1);
    const int end = close < 0 ? commandLine.Length() : close;
    return commandLine.Substring(start + 1, end - start - 1);
}

bool ReadParentWindow(const TString& commandLine, uint64_t& handle)
{
    const int wnd = commandLine.Find("-wnd=");
    if (wnd < 0)
        return false;
    handle = 0;
    int at = wnd + 5;
    if (commandLine.CharAt(at) == '0' && (commandLine.CharAt(at + 1) == 'x' || commandLine.CharAt(at + 1) == 'X') &&
        std::isxdigit(static_cast<unsigned char>(commandLine.CharAt(at + 2))))
        at += 2;
    for (char c; std::isxdigit(static_cast<unsigned char>(c = commandLine.CharAt(at))); ++at) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
        handle = handle << 4 | uint64_t(digit);
    }
    return true;
}
