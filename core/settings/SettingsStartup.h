#pragma once
#include "core/base/String.h"

class IIdentity;
class TStringTable;

// The settings start-up that the platform's constructor runs, as the steps
// that stand on their own; the constructor calls them in this order, with
// its own steps (random seed, window script, folders, file system, codecs,
// game state) in between.

// "memorymax" and "texturememorymax" = "100000000"; the command-line
// switches "-url=" and "--stringtest"; "utf8modeinit" = "utf8mode".
void ApplyStartupSettings(const TString& commandLine);

// 16 characters from 8 bytes of the first network adapter's address (a new
// GUID's first 8 bytes when there is none): each character pair is in
// "@".."_" and "B".."P".
TString GetComputerId(IIdentity& identity);

// "computerid" and "postmetricsid" = the computer id; "postsettingsparam" =
// "?game=" + the game name.
void SetStatisticsIdentifiers(const TString& computerId, const TString& gameName);

// Every attribute of the element "settings" of the file, in document order,
// is stored with SetConfig. A missing file or element changes nothing.
void LoadSettingsFile(const char* fileName = "::assets/settings.xml");

// Loads "strings.xml", then merges every "string*.xml" of the player's and
// then of the shared data folder, later files replacing labels. True when
// "strings.xml" loaded (the window manager then switches its script text
// mode).
bool LoadStringTables(TStringTable& table);

// Logs the game and version and stores "buildtag", "gamename", "version".
void PublishGameIdentity(const TString& gameName, const TString& version, const TString& buildTag);
