/*
 * Turns the command line into a TRunOptions value by asking the settings' parsers about one switch
 * at a time. An absent switch leaves its fields at their defaults, while "-wnd=" and "--axtest"
 * set more than one field.
 */
#include "win32/display/RunOptions.h"

#include "core/settings/SettingsCommandLine.h"

TRunOptions ReadRunOptions(const std::string& line)
{
    TRunOptions out;
    const TString text(line.c_str());
    if (ReadParentWindow(text, out.parentWindow)) {
        out.embedded = true;
        out.parentSwitch = true;
        out.allowMultiple = true;
    }
    if (HasSwitch(text, "--multiple"))
        out.allowMultiple = true;
    out.msn = HasSwitch(text, "-msn");
    out.zylom = HasSwitch(text, "-zylom");
    out.aol = HasSwitch(text, "-aol");
    if (HasSwitch(text, "--axtest")) {
        out.embeddedTest = true;
        out.embedded = true;
    }
    out.externalHost = SwitchValue(text, "-pq=").has_value();
    const TString workingDirectory = ReadWorkingDirectory(text);
    // An empty value counts as no switch, so the optional stays unset.
    if (workingDirectory.Length() > 0)
        out.workingDirectory = workingDirectory.CStr();
    const auto host = SwitchValue(text, "-host=");
    if (host && host->Length() > 0)
        out.hostProgram = host->CStr();
    return out;
}
