#pragma once

#include <cstdint>
#include <string>

#include "core/settings/PrefCipher.h"
#include "tests/core/support/FileTestHost.h"

// A preference store's surroundings: the file layer on a fake host, the
// "encryptionkey" and "installkey" settings, a log to read back, and helpers
// that build "prefs.dat" chunks by hand with the same key.
class PrefsTest : public FileLayerTest {
protected:
    static constexpr const char* kKey = "Tarnwick";
    static constexpr const char* kInstallSetting = "C:/Games/Tarnwick";
    static constexpr const char* kInstallKey = "c:/games/tarnwick";

    PrefsTest();
    ~PrefsTest() override;

    std::string PrefsPath() { return UserFolder() + "/prefs.dat"; }
    // Writes "install.txt" into the asset tree; RemoveInstallFile forgets it.
    void WriteInstallFile(const std::string& text);
    void RemoveInstallFile();
    std::string LogText();

    // Chunks as the file holds them.
    std::string Chunk(const char* tag, const std::string& payload);
    // Enciphered with padding, as the writer does (by default with the
    // store's key).
    std::string Ciphered(const std::string& plain, TStringCipher* with = nullptr);
    // Enciphered block by block with no padding added (plain is whole blocks).
    std::string CipheredBlocks(const std::string& plain);
    std::string Ikey(const std::string& key);
    // A file as the store writes it: the first install key with the
    // checksum of the contents and the length of the whole file, then the
    // chunks of rest.
    std::string Written(const std::string& firstKey, const std::string& rest);
    // An "IKEY" chunk enciphered under another encryption key.
    std::string IkeyOfAnotherKey(const std::string& key);
    std::string User(uint16_t index);
    std::string Kvpr(const std::string& key, const std::string& value);

    TStringCipher cipher;
};
