/*
 * Holds the settings in one map and applies the side effects of a change. SetConfig stores first,
 * so the cheat mode decision and the hook can already read the new value through GetConfig. The
 * map and the hook are function-local statics, built on first use.
 */
#include "core/settings/Config.h"

#include "core/settings/PrefCipher.h"

#include <map>

namespace {

std::map<TString, TString>& Settings()
{
    static std::map<TString, TString> settings;
    return settings;
}

TConfigApplyHook& ApplyHook()
{
    static TConfigApplyHook hook;
    return hook;
}

bool gLegacyLineWrap = false;

// The cheat code is the computer id enciphered (Base64 form) under the
// game's encryption key; it turns cheat mode on only on that computer.
void DecideCheatMode()
{
    // Runs after either text is set, so their order does not matter; until both are there nothing
    // is decided.
    const TString key = GetConfig("encryptionkey");
    const TString code = GetConfig("cheatcode");
    if (key.Length() == 0 || code.Length() == 0)
        return;
    TStringCipher cipher;
    CreateStringCipher(cipher, key);
    const TString deciphered = DecryptString(cipher, code);
    DestroyStringCipher(cipher);
    // Written straight to the map, so the hook is not called for it; a later change of
    // "computerid" does not decide again.
    Settings()["cheatmode"] = deciphered == GetConfig("computerid") ? "1" : "0";
}

}  // namespace

TString GetConfig(TString key, TString defaultValue)
{
    const auto& settings = Settings();
    const auto found = settings.find(key);
    return found == settings.end() ? defaultValue : found->second;
}

void SetConfig(TString key, TString value)
{
    Settings()[key] = value;
    if (key == "encryptionkey" || key == "cheatcode")
        DecideCheatMode();
    if (key == "legacylinewrap")
        gLegacyLineWrap = true;
    // Calling an empty std::function would throw.
    if (ApplyHook())
        ApplyHook()(key, value);
}

bool IsEnabled(TString key) { return GetConfig(key).ToInt() != 0; }

void ClearConfig() { Settings().clear(); }

bool IsLegacyLineWrapSet() { return gLegacyLineWrap; }

void SetConfigApplyHook(TConfigApplyHook hook) { ApplyHook() = std::move(hook); }
