#pragma once

#include <array>

// A framework setting the game gives before the framework starts.
struct TGameSetting {
    const char* key;
    const char* value;
};

// The game's settings in the order they are set: its name, UTF-8 text, the
// key of the preference and saved-game ciphers, masks merged into images,
// its publisher and the texture memory it may use.
inline constexpr std::array<TGameSetting, 6> kGameSettings = {{
    {"gamename", "Tarnwick Trail"},
    {"utf8mode", "1"},
    {"encryptionkey", "pwkrnsdtHQZM"},
    {"automergemask", "1"},
    {"publisher", "Kobrel"},
    {"texturememorymax", "50000000000"},
}};

void SetGameSettings();
