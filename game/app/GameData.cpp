/*
 * Tests for the two files the game's start depends on and, when either is absent, puts one message
 * in both the log and the error box.
 */
#include "game/app/GameData.h"

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/Platform.h"

#include <string>
#include <vector>

namespace {

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names)
{
    // The separator goes before each name but the first and becomes "and" before the last: of two
    // names the second is already the last, which gives "a and b" with no comma.
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

}  // namespace

bool FindsTheGamesData(TPlatform& platform)
{
    // Both files are tested before anything is said, so that one message names all that is
    // lacking.
    std::vector<std::string> missing;
    for (const char* file : {kMainScript, kStrings})
        if (!FileExists(file))
            missing.push_back(file);
    if (missing.empty())
        return true;
    const TString text = TString::Format(
        "The game looked for its data in the folder \"%s\" and did not find %s there, so it cannot start. Start it "
        "from its own folder (a \"-wd=\" switch changes the folder it looks in).",
        GetFullPath("assets").CStr(), Listed(missing).c_str());
    TraceLog("%s", text.CStr());
    platform.ShowErrorBox(text);
    return false;
}
