/*
 * Sets up the settings, log and cipher that a preference store needs, and builds its file chunk by
 * chunk. The chunk helpers go through Chunk, which adds the tag and size, and mostly through
 * Ciphered, which enciphers the payload. Written puts a checksummed first chunk in front of chunks
 * that are already built.
 */
#include "tests/core/support/PrefsFixture.h"

#include <zlib.h>

#include <filesystem>

#include "core/settings/Config.h"
#include "core/files/FileNameMap.h"
#include "core/base/Log.h"
#include "tests/support/FileContents.h"

PrefsTest::PrefsTest()
{
    // The setting and the cipher below use the same key, so chunks built here can be read by code
    // that takes its key from the setting.
    SetConfig("encryptionkey", kKey);
    SetConfig("installkey", kInstallSetting);
    CreateStringCipher(cipher, kKey);
    SetLogFolder((host.Root() + "/log").c_str());
}

PrefsTest::~PrefsTest()
{
    SetLogFolder(nullptr);
    DestroyStringCipher(cipher);
    ClearConfig();
}

void PrefsTest::WriteInstallFile(const std::string& text)
{
    WriteBytes(Work("assets/install.txt"), text);
    GetFileNameMap().Set("install.txt", Work("assets/install.txt").c_str());
}

void PrefsTest::RemoveInstallFile()
{
    GetFileNameMap().Erase("install.txt");
    std::filesystem::remove(Work("assets/install.txt"));
}

std::string PrefsTest::LogText() { return FileContents(GetLogPath()); }

std::string PrefsTest::Chunk(const char* tag, const std::string& payload)
{
    // Exactly four bytes are taken, so the tag must have at least four characters.
    std::string chunk(tag, 4);
    // The size goes low byte first: 300 is written as 2C 01 00 00. It counts the payload without
    // these eight header bytes.
    for (int i = 0; i < 4; ++i)
        chunk += char(payload.size() >> (8 * i));
    return chunk + payload;
}

std::string PrefsTest::Ciphered(const std::string& plain, TStringCipher* with)
{
    // Rounds up to the next whole block of 8, with a full extra block when the text already fits:
    // 5 bytes give 8, and 8 give 16.
    std::string out(((plain.size() & ~size_t(7)) + 8), '\0');
    EncryptToBase64(with ? *with : cipher, plain.data(), int(plain.size()), out.data(), int(out.size()), false);
    return out;
}

std::string PrefsTest::CipheredBlocks(const std::string& plain)
{
    std::string out = plain;
    // Only whole blocks are enciphered; a shorter tail would stay as plain text.
    for (size_t i = 0; i + 8 <= out.size(); i += 8) {
        auto* block = reinterpret_cast<uint8_t*>(&out[i]);
        // The cipher works on two 32-bit halves, which are read and written back high byte first.
        uint32_t left = ReadBigEndian32(block), right = ReadBigEndian32(block + 4);
        cipher.state->EncryptBlock(left, right);
        WriteBigEndian32(block, left);
        WriteBigEndian32(block + 4, right);
    }
    return out;
}

std::string PrefsTest::Ikey(const std::string& key) { return Chunk("IKEY", Ciphered(key + '\0')); }

std::string PrefsTest::Written(const std::string& firstKey, const std::string& rest)
{
    auto littleEndian = [](uint32_t value) {
        return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    };
    // The chunk's size does not depend on the checksum and the length it
    // holds.
    const std::string sized = Ikey(firstKey + std::string(8, 'x'));
    // The length is stored with its bits inverted and counts the whole file, the first chunk
    // included.
    const std::string length = littleEndian(~uint32_t(sized.size() + rest.size()));
    // The checksum covers the chunk header, the key with its zero, the length and the rest. It
    // leaves out its own four bytes, which cannot be known yet.
    const std::string covered = sized.substr(0, 8) + firstKey + '\0' + length + rest;
    const uint32_t checksum = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(covered.data()), uInt(covered.size())));
    return Chunk("IKEY", Ciphered(firstKey + '\0' + littleEndian(checksum) + length)) + rest;
}

std::string PrefsTest::IkeyOfAnotherKey(const std::string& key)
{
    TStringCipher otherKey;
    CreateStringCipher(otherKey, "Brackenfold");
    const std::string chunk = Chunk("IKEY", Ciphered(key + '\0', &otherKey));
    DestroyStringCipher(otherKey);
    return chunk;
}

std::string PrefsTest::User(uint16_t index) { return Chunk("USER", std::string{char(index), char(index >> 8)}); }

std::string PrefsTest::Kvpr(const std::string& key, const std::string& value)
{
    // The stored key length counts the ending zero: "ab" gives 3, written as 03 00.
    const size_t m = key.size() + 1;
    return Chunk("KVPR", Ciphered(std::string{char(m), char(m >> 8)} + key + '\0' + value + '\0'));
}
