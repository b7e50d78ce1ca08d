/*
 * Finds options in the command line and hands their values on. Each reader works on an argument
 * list built afresh from the line, so the calls share no state here and need no order among
 * themselves. One lookup wants the whole argument to match and the other only its beginning; the
 * remaining functions interpret what these two find, either storing it in the configuration or
 * returning it.
 */
#include "core/settings/SettingsCommandLine.h"

#include "core/settings/Config.h"
#include "host/system/CommandLine.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kCheat[] = "--cheat";

// The arguments as options are read: a "--cheat" standing alone takes the
// argument after it as its code, behind a blank as its separator.
std::vector<std::string> OptionArguments(const TString& commandLine)
{
    std::vector<std::string> arguments = SplitCommandLine(std::string(commandLine.CStr()));
    std::vector<std::string> options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        options.push_back(arguments[i]);
        // Stepping over the code keeps it from being read as an option: "--cheat" and "-wd=x"
        // become the one entry "--cheat -wd=x", which no longer begins with "-wd=". A "--cheat" at
        // the end of the line stays as it is.
        if (arguments[i] == kCheat && i + 1 < arguments.size())
            options.back() += ' ' + arguments[++i];
    }
    return options;
}

}  // namespace

bool HasSwitch(const TString& commandLine, const char* word)
{
    for (const std::string& argument : OptionArguments(commandLine))
        if (argument == word)
            return true;
    return false;
}

std::optional<TString> SwitchValue(const TString& commandLine, const char* key)
{
    const size_t length = std::strlen(key);
    for (const std::string& argument : OptionArguments(commandLine))
        if (argument.compare(0, length, key) == 0)
            return TString(argument.substr(length).c_str());
    return std::nullopt;
}

void ApplyStartupSwitches(const TString& commandLine)
{
    if (const auto url = SwitchValue(commandLine, "-url="))
        SetConfig("downloadurl", *url);
    if (HasSwitch(commandLine, "--stringtest"))
        SetConfig("stringtest", "1");
}

TString ReadCheatCode(const TString& commandLine)
{
    // "--cheat=AB" leaves "=AB" and gives "AB"; "--cheat=" leaves only the separator and gives an
    // empty text.
    const auto cheat = SwitchValue(commandLine, kCheat);
    // The switch's separator comes first.
    return cheat && cheat->Length() > 1 ? cheat->Substring(1) : TString();
}

void ApplyOptions(const TString& commandLine)
{
    const auto options = SwitchValue(commandLine, "options=");
    if (!options)
        return;
    const TString& pairs = *options;
    // For "a=1&b=2" the first pair ends at 3 and the next starts at 4; the last ends at the
    // length, 7, so start becomes 8 and the loop stops.
    for (int start = 0; start < pairs.Length() && pairs.CharAt(start) != ' ';) {
        const int ampersand = pairs.FindChar('&', 0, start);
        const int end = ampersand < 0 ? pairs.Length() : ampersand;
        const TString pair = pairs.Substring(start, end - start);
        const int equals = pair.FindChar('=');
        // An empty pair, as in "a=1&&b=2", ends the scan too: "a" stays stored and "b" is never
        // reached.
        if (equals < 0)
            return;
        SetConfig(pair.Substring(0, equals), pair.Substring(equals + 1));
        start = end + 1;
    }
}

TString ReadWorkingDirectory(const TString& commandLine)
{
    return SwitchValue(commandLine, "-wd=").value_or(TString());
}

// The handle is written only when the switch is present; otherwise the caller's value stays.
bool ReadParentWindow(const TString& commandLine, uint64_t& handle)
{
    const auto value = SwitchValue(commandLine, "-wnd=");
    if (!value)
        return false;
    handle = 0;
    const TString& digits = *value;
    int at = 0;
    // The prefix is skipped only with a digit behind it; a bare "0x" is read as the digit 0 and
    // ends at the "x".
    if (digits.CharAt(0) == '0' && (digits.CharAt(1) == 'x' || digits.CharAt(1) == 'X') &&
        std::isxdigit(static_cast<unsigned char>(digits.CharAt(2))))
        at = 2;
    // "1F" gives 1, then 1 << 4 | 15 = 31. Past sixteen digits the leading ones are shifted out.
    for (char c; std::isxdigit(static_cast<unsigned char>(c = digits.CharAt(at))); ++at) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
        handle = handle << 4 | uint64_t(digit);
    }
    return true;
}
