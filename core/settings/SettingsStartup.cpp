/*
 * Fills the configuration with what the program knows at start-up: fixed memory limits,
 * command-line switches, attributes of a settings file, and the names and identifiers of the game
 * and computer. The functions keep no state of their own and meet only in the configuration's
 * keys. The string tables are the exception, being read into a table that the caller owns.
 */
#include "core/settings/SettingsStartup.h"

#include "core/settings/Config.h"
#include "core/base/Log.h"
#include "core/settings/SettingsCommandLine.h"
#include "core/settings/StringTable.h"
#include "core/files/VirtualFiles.h"
#include "core/settings/XmlNode.h"
#include "host/system/Identity.h"

#include <algorithm>
#include <cstring>

void ApplyStartupSettings(const TString& commandLine)
{
    SetConfig("memorymax", "100000000");
    SetConfig("texturememorymax", "100000000");
    ApplyStartupSwitches(commandLine);
    // Taken after the switches, with the value "utf8mode" has at this moment; one that is to count
    // here must be stored before this call.
    SetConfig("utf8modeinit", GetConfig("utf8mode"));
}

// Builds a 16-character text from the adapter address or, failing that, from the start of a new
// GUID. With neither, the bytes stay zero and the result is the fixed text "@B@C@D@E@F@G@H@I".
TString GetComputerId(IIdentity& identity)
{
    uint8_t bytes[8] = {};
    TAdapterAddress address;
    TGuidBytes guid;
    if (identity.GetAdapterAddress(address))
        std::copy(address.begin(), address.end(), bytes);
    else if (identity.NewGuid(guid))
        std::copy(guid.begin(), guid.begin() + 8, bytes);
    // Overwrites the last two bytes whatever the source, so only the first six of a GUID count.
    bytes[6] = bytes[3];
    bytes[7] = bytes[4];
    char id[17];
    for (int i = 0; i < 8; ++i) {
        // Each byte is mixed with the next, the last with the first. The low five bits give "@" to
        // "_", the high three plus the position "B" to "P": 0x12 and 0x34 at the start give 0x26,
        // written as "FC".
        const uint8_t x = bytes[(i + 1) % 8] ^ bytes[i];
        id[2 * i] = char((x & 31) + 64);
        id[2 * i + 1] = char((x >> 5) + i + 66);
    }
    id[16] = '\0';
    return id;
}

void SetStatisticsIdentifiers(const TString& computerId, const TString& gameName)
{
    SetConfig("computerid", computerId);
    SetConfig("postsettingsparam", TString::Format("?game=%s", gameName.CStr()));
    SetConfig("postmetricsid", computerId);
}

void LoadSettingsFile(const char* fileName)
{
    TXmlNode document;
    document.Load(fileName);
    TXmlNode* settings = document.FindChild("settings");
    // Without a "settings" element nothing is stored, and the caller is not told.
    if (!settings)
        return;
    TString name, value;
    settings->ResetAttributeIterator();
    while (settings->GetNextAttribute(name, value))
        SetConfig(name, value);
}

namespace {

// Merges the string files that the file system lists under the prefix.
void MergeStringFiles(TStringTable& table, const TString& prefix)
{
    TString name;
    // The last name found goes back into each lookup, so the prefix is cut off in a separate text.
    while (LookupFileName(prefix, name, false)) {
        const TString bare = name.Substring(prefix.Length());
        if (bare.Find("string") == 0 && bare.Find(".xml") >= 0)
            table.ReadFile(name);
    }
}

}  // namespace

bool LoadStringTables(TStringTable& table)
{
    // Only this file decides the result; the merges run even when it fails to load.
    const bool loaded = table.Load("strings.xml");
    MergeStringFiles(table, "user:");
    MergeStringFiles(table, "common:");
    return loaded;
}

void PublishGameIdentity(const TString& gameName, const TString& version, const TString& buildTag)
{
    SetConfig("buildtag", buildTag);
    TraceLog("%s, version %s.", gameName.CStr(), version.CStr());
    SetConfig("gamename", gameName);
    SetConfig("version", version);
}
