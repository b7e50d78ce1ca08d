#pragma once

#include <functional>
#include <string>

#include "core/settings/PrefsFile.h"

// A whole "prefs.dat" rewritten through the store's own reader and writer,
// enciphered with the "encryptionkey" setting: the change made to the list
// the file names first. "" (and a test failure) when the file does not read
// whole.
std::string RewrittenPrefsFile(const std::string& file, const std::function<void(TPrefsRecordList&)>& change);
