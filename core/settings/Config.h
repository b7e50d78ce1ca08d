#pragma once
#include "core/base/String.h"

#include <functional>

// The process-wide settings: text keys to text values, filled by the game's
// entry function, the run function, the command line, "settings.xml" and
// "options=", and read by every subsystem. Main thread only.

// The stored value, or the default when the key is absent (nothing is
// inserted).
TString GetConfig(TString key, TString defaultValue = TString());

// Stores the value, replacing an older one, then applies it: "encryptionkey"
// and "cheatcode" decide "cheatmode", "legacylinewrap" turns on the legacy
// line wrap, and every setting is handed to the platform hook when one is
// installed ("vsync", "memorymax" and "viewportscale" take effect there).
void SetConfig(TString key, TString value);

// The setting read as an integer is non-zero ("true" therefore counts as off).
bool IsEnabled(TString key);

// Forgets every setting (at platform shutdown and between tests).
void ClearConfig();

// Whether "legacylinewrap" was ever set; the text layout reads it. It is
// never cleared.
bool IsLegacyLineWrapSet();

// The platform installs this while it exists; SetConfig calls it after
// storing each setting.
using TConfigApplyHook = std::function<void(const TString& key, const TString& value)>;
void SetConfigApplyHook(TConfigApplyHook hook);
