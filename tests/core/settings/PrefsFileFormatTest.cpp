#include "core/settings/Prefs.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <set>
#include <utility>
#include <vector>

#include "core/base/Base64.h"
#include "core/settings/Blowfish.h"
#include "tests/core/support/PrefsFixture.h"
#include "tests/support/FileContents.h"

namespace {

const std::string kGoldenPath = std::string(TW_SOURCE_DIR) + "/tests/fixtures/prefs/prefs.dat";
// The same store as written before the file held its checksum, and before
// it held its length.
const std::string kBeforeChecksumPath = std::string(TW_SOURCE_DIR) + "/tests/fixtures/prefs/prefs_before_checksum.dat";
const std::string kBeforeLengthPath = std::string(TW_SOURCE_DIR) + "/tests/fixtures/prefs/prefs_before_length.dat";

class PrefsFileFormatTest : public PrefsTest {
protected:
    // Two lists: "d:/demo" with one player, and the current one with the
    // common record and two players.
    void WriteGoldenStore()
    {
        WriteInstallFile("D:/Demo");
        {
            TPrefs demo(true);
            demo.SetUserString("name", "Demo", 0, false);
            demo.SetUserInt("level", 3, 0, false);
        }
        // The program's own list, named (a list without players would take
        // the demo's).
        WriteInstallFile(kInstallSetting);
        TPrefs prefs(true);
        prefs.SetUserInt("lastplayer", 1, -1, false);
        prefs.SetUserString("volume", "0.75", -1, false);
        prefs.SetUserString("name", "Zo\xC3\xAB", 0, false);
        prefs.SetUserInt("score", -42, 0, false);
        prefs.SetUserString("town",
                            "\xC3\x86r\xC3\xB8sk\xC3\xB8"
                            "bing",
                            0, false);
        prefs.SetUserString("notes", "", 0, false);
        prefs.SetUserString("name", "Ren \xE6\x97\xA5\xE6\x9C\xAC", 1, false);
        prefs.SetUserInt("score", 123456, 1, false);
        prefs.SetUserString("motto", "<a & \"b\">", 1, true);
    }

    void ExpectGoldenValues(const TPrefs& prefs)
    {
        ASSERT_EQ(prefs.GetNumUsers(), 2);
        EXPECT_EQ(prefs.GetUserInt("lastplayer", 0, -1), 1);
        EXPECT_STREQ(prefs.GetUserString("volume", "", -1).CStr(), "0.75");
        EXPECT_STREQ(prefs.GetUserString("name", "", 0).CStr(), "Zo\xC3\xAB");
        EXPECT_EQ(prefs.GetUserInt("score", 0, 0), -42);
        EXPECT_STREQ(prefs.GetUserString("town", "", 0).CStr(), "\xC3\x86r\xC3\xB8sk\xC3\xB8"
                                                                "bing");
        EXPECT_STREQ(prefs.GetUserString("notes", "unset", 0).CStr(), "");
        EXPECT_STREQ(prefs.GetUserString("name", "", 1).CStr(), "Ren \xE6\x97\xA5\xE6\x9C\xAC");
        EXPECT_EQ(prefs.GetUserInt("score", 0, 1), 123456);
        EXPECT_STREQ(prefs.GetUserString("motto", "", 1).CStr(), "<a & \"b\">");
    }
};

TEST_F(PrefsFileFormatTest, WritesTheGoldenFileByteForByte)
{
    WriteGoldenStore();
    const std::string golden = FileContents(kGoldenPath);
    ASSERT_FALSE(golden.empty());
    EXPECT_TRUE(FileContents(PrefsPath()) == golden) << "prefs.dat differs from " << kGoldenPath;
}

TEST_F(PrefsFileFormatTest, GoldenFileLoadsBackEqualAndRewritesUnchanged)
{
    const std::string golden = FileContents(kGoldenPath);
    WriteBytes(PrefsPath(), golden);
    {
        TPrefs prefs(true);
        ExpectGoldenValues(prefs);
    }
    EXPECT_TRUE(FileContents(PrefsPath()) == golden);

    WriteInstallFile("d:/demo");
    TPrefs demo(false);
    EXPECT_EQ(demo.GetNumUsers(), 1);
    EXPECT_EQ(demo.GetUserInt("level", 0, 0), 3);
}

// A file written with the length plain behind the checksum, before the
// checksum, or before the length too: read whole (the older two cannot tell
// a changed byte, nor a cut where a chunk ends, and are not taken for
// damaged), nothing kept aside, and the next save writes it as today.
TEST_F(PrefsFileFormatTest, FilesWrittenBeforeTheChecksumReadAndAreSavedWithIt)
{
    for (const std::string& path : {kBeforeChecksumPath, kBeforeLengthPath}) {
        SCOPED_TRACE(path);
        WriteBytes(PrefsPath(), FileContents(path));
        {
            TPrefs prefs(true);
            ExpectGoldenValues(prefs);
            EXPECT_FALSE(prefs.IsKeepingLoadedFile());
        }
        EXPECT_TRUE(FileContents(PrefsPath()) == FileContents(kGoldenPath));
        EXPECT_FALSE(Exists(PrefsPath() + ".bad"));
    }
}

// The key rule's filler letter and suffix are pinned by the golden file: the
// 8-letter key is filled with "K" and ends in "TWT". Reading the first chunk
// with that key, keyed by hand, proves both without the cipher's own rule.
TEST_F(PrefsFileFormatTest, GoldenFileIsKeyedByTheFixedFillerAndSuffix)
{
    const std::string golden = FileContents(kGoldenPath);
    ASSERT_GE(golden.size(), 40u);
    ASSERT_EQ(golden.substr(0, 8), std::string("IKEY\x20\0\0\0", 8));

    uint8_t key[9];
    ASSERT_EQ(Base64Decode(key, "TarnwickKTWT", 12), 9);
    TBlowfish blowfish;
    blowfish.SetKey(key, 9);
    std::string plain;
    for (size_t i = 8; i < 40; i += 8) {
        const auto* block = reinterpret_cast<const uint8_t*>(golden.data() + i);
        uint32_t left = ReadBigEndian32(block), right = ReadBigEndian32(block + 4);
        blowfish.DecryptBlock(left, right);
        uint8_t out[8];
        WriteBigEndian32(out, left);
        WriteBigEndian32(out + 4, right);
        plain.append(reinterpret_cast<char*>(out), 8);
    }
    // The install key, the checksum, the file's length inverted, the
    // padding. The checksum is zlib's CRC-32 of the first chunk's header, its
    // install key and length as they are before enciphering, and every byte
    // behind it.
    const std::string installKey("c:/games/tarnwick\0", 18);
    const std::string length = {char(~golden.size()), char(~golden.size() >> 8), '\xFF', '\xFF'};
    const std::string covered = golden.substr(0, 8) + installKey + length + golden.substr(40);
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(covered.data()), uInt(covered.size())));
    const std::string checksum = {char(crc), char(crc >> 8), char(crc >> 16), char(crc >> 24)};
    EXPECT_EQ(plain, installKey + checksum + length + std::string(6, '\x06'));
}

// The chunk order: the current key, then each list in key order with a
// "USER" chunk per record (the empty common record of "d:/demo" included)
// followed by its keys.
TEST_F(PrefsFileFormatTest, GoldenFileHoldsTheChunksInWritingOrder)
{
    const std::string golden = FileContents(kGoldenPath);
    std::string tags;
    size_t at = 0;
    while (at + 8 <= golden.size()) {
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length |= uint32_t(uint8_t(golden[at + 4 + i])) << (8 * i);
        tags += golden.substr(at, 1);
        at += 8 + length;
    }
    EXPECT_EQ(at, golden.size());
    EXPECT_EQ(tags, "IIUKKUKKKKUKKKIUUKK");
}

// A file cut short, or a chunk's length changed, gives values that were
// written or none: a piece whose enciphered bytes are not whole cipher
// blocks, or whose text does not end at its own NUL, is no value, in files
// of every layout (the older ones, with no checksum, do not even tell every
// such change from a whole file). Each chunk's length is changed alone, and
// the last one's with the file cut to match. A chunk that then ends right
// behind its key is read as a value of no bytes always was: the empty text.
TEST_F(PrefsFileFormatTest, NoCutOrChangedLengthReadsBytesThatWereNeverWritten)
{
    auto read = [this](const std::string& bytes, TPrefsLists& lists) {
        return ReadPrefsChunks(cipher, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), lists);
    };
    auto withLength = [](std::string file, size_t chunk, uint32_t length) {
        for (int i = 0; i < 4; ++i)
            file[chunk + 4 + size_t(i)] = char(length >> (8 * i));
        return file;
    };
    auto lengthAt = [](const std::string& file, size_t chunk) {
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length |= uint32_t(uint8_t(file[chunk + 4 + size_t(i)])) << (8 * i);
        return length;
    };
    for (const std::string& path : {kGoldenPath, kBeforeChecksumPath, kBeforeLengthPath}) {
        SCOPED_TRACE(path);
        const std::string whole = FileContents(path);
        TPrefsLists writtenLists;
        ASSERT_FALSE(read(whole, writtenLists).damaged);
        std::set<std::pair<TString, TPrefsValue>> written;
        for (const auto& [installKey, list] : writtenLists)
            for (const TPrefsRecord& record : list)
                for (const auto& [key, value] : record)
                    written.insert({key, value});

        std::vector<std::pair<std::string, std::string>> changed;
        for (size_t size = 0; size < whole.size(); ++size)
            changed.push_back({"cut to " + std::to_string(size), whole.substr(0, size)});
        size_t last = 0;
        for (size_t at = 0; at + 8 <= whole.size(); at += 8 + lengthAt(whole, at)) {
            last = at;
            for (int by = -17; by <= 17; ++by) {
                if (by != 0 && int64_t(lengthAt(whole, at)) + by > 0)
                    changed.push_back({"length at " + std::to_string(at) + " changed by " + std::to_string(by),
                                       withLength(whole, at, uint32_t(int64_t(lengthAt(whole, at)) + by))});
            }
        }
        for (uint32_t cut = 1; cut < lengthAt(whole, last); ++cut)
            changed.push_back({"last chunk cut by " + std::to_string(cut) + " with its length",
                               withLength(whole, last, lengthAt(whole, last) - cut).substr(0, whole.size() - cut)});
        ASSERT_GT(changed.size(), whole.size() + 500);

        int failures = 0;
        for (const auto& [name, bytes] : changed) {
            TPrefsLists lists;
            read(bytes, lists);
            for (const auto& [installKey, list] : lists)
                for (const TPrefsRecord& record : list)
                    for (const auto& [key, value] : record)
                        if (!written.count({key, value}) && value != TPrefsValue(1, 0) && ++failures <= 10)
                            ADD_FAILURE() << name << ": \"" << key.CStr() << "\" read as \""
                                          << std::string(value.begin(), value.end()) << "\"";
        }
        EXPECT_EQ(failures, 0);
    }
}

}  // namespace
