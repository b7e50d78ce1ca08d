#include "core/settings/Prefs.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/support/PrefsFixture.h"

namespace {

std::string LengthOnly(const char* tag, uint32_t length)
{
    std::string header(tag, 4);
    for (int i = 0; i < 4; ++i)
        header += char(length >> (8 * i));
    return header;
}

// Reading stops at the damaged chunk: what came before it stays, nothing
// behind it is read, and nothing outside the data is touched.
TEST_F(PrefsTest, DamagedChunkStopsReadingAndKeepsWhatCameBefore)
{
    const std::string before = Ikey(kInstallKey) + Ikey(kInstallKey) + User(0) + Kvpr("before", "1");
    const std::string after = Kvpr("after", "1");
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"length 0", before + Chunk("KVPR", "") + after},
        {"length over the limit", before + Kvpr("after", std::string(4194300, 'v')) + after},  // 4194312 bytes
        {"payload cut short", before + LengthOnly("KVPR", 16) + "abcde"},
        {"header cut short", before + "KVPR\x10"},
        {"record index over the limit", before + User(1025) + Ikey(kInstallKey) + User(0) + after},
        {"key longer than its payload", before + Chunk("KVPR", Ciphered(std::string("\x20\0ab\0", 5))) + after},
        {"key without its NUL", before +
                                    Chunk("KVPR", Ciphered(std::string("\x05\0after"
                                                                       "1\0",
                                                                       9))) +
                                    after},
        {"install key without its NUL", before + Chunk("IKEY", Ciphered(kInstallKey)) + after},
        {"unknown tag", before + Chunk("ZZZZ", Ciphered("x")) + after},
        {"USER without its index", before + Chunk("USER", "\x01") + after},
        {"KVPR without its key length", before + Chunk("KVPR", Ciphered("\x01")) + after},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), c.file);
        TPrefs prefs(false);
        EXPECT_STREQ(prefs.GetUserString("before", "", -1).CStr(), "1");
        EXPECT_STREQ(prefs.GetUserString("after", "unread", -1).CStr(), "unread");
        EXPECT_STREQ(prefs.GetUserString("after", "unread", 0).CStr(), "unread");
    }
}

// Only the last deciphered byte is a pad count, taken as a signed byte: the
// other pad bytes are not checked, and a count of 0 keeps the whole block. A
// count that leaves nothing, or more than there is, makes the chunk damaged.
TEST_F(PrefsTest, PaddingIsReadAsTheCipherDefinesIt)
{
    const std::string head = Ikey(kInstallKey) + Ikey(kInstallKey) + User(0);
    const std::string key("\x06\0after\0", 8);
    const struct {
        const char* name;
        std::string block;  // two whole blocks, enciphered as they stand
        const char* value;  // of "after"; null when the chunk is refused
    } cases[] = {
        {"last pad byte 0 keeps the whole block", key + std::string("1\0\0\0\0\0\0\0", 8), "1"},
        {"other pad bytes differ", key + std::string("1\1\2\3\4\5\6\7", 8), "1"},
        {"pad count equal to the length", std::string(15, 'x') + "\x10", nullptr},
        {"pad count above the length", key + std::string("1\0\0\0\0\0\0\x11", 8), nullptr},
        {"negative pad count", key + std::string("1\0\0\0\0\0\0\xf8", 8), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), head + Chunk("KVPR", CipheredBlocks(c.block)) + Kvpr("next", "2"));
        TPrefs prefs(false);
        EXPECT_STREQ(prefs.GetUserString("after", "unread", -1).CStr(), c.value ? c.value : "unread");
        // Reading stops at a refused chunk and goes on behind a kept one.
        EXPECT_STREQ(prefs.GetUserString("next", "unread", -1).CStr(), c.value ? "2" : "unread");
    }
}

TEST_F(PrefsTest, FileWhoseFirstChunkIsNoInstallKeyIsIgnoredWhole)
{
    const std::string rest = User(0) + Kvpr("a", "1");
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"USER first", User(0) + Kvpr("a", "1")},
        {"KVPR first", Kvpr("a", "1") + Ikey(kInstallKey) + rest},
        {"install key of another cipher key", IkeyOfAnotherKey(kInstallKey) + Ikey(kInstallKey) + rest},
        {"install key that deciphers to nothing", Chunk("IKEY", CipheredBlocks(std::string(8, '\x08'))) + rest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), c.file);
        TPrefs prefs(false);
        EXPECT_EQ(prefs.GetNumUsers(), 0);
        EXPECT_STREQ(prefs.GetUserString("a", "none", -1).CStr(), "none");
    }
}

TEST_F(PrefsTest, ChunksAtTheEdgesOfTheFormat)
{
    const std::string head = Ikey(kInstallKey) + Ikey(kInstallKey);
    WriteBytes(PrefsPath(), head + Kvpr("lastplayer", "2")       // before any "USER": the common record
                                + User(1024) + Kvpr("top", "1")  // the highest record index
                                + User(1) + Kvpr("name", std::string("Ann\0xyz", 7)) +
                                Chunk("KVPR", Ciphered(std::string("\x06\0empty\0", 8)))  // a value with no bytes
                                + Ikey("other") + User(3) + Ikey(kInstallKey) + Kvpr("switched", "1"));
    {
        TPrefs prefs(true);
        EXPECT_EQ(prefs.GetUserInt("lastplayer", 0, -1), 2);
        EXPECT_EQ(prefs.GetNumUsers(), 1024);
        EXPECT_STREQ(prefs.GetUserString("top", "", 1023).CStr(), "1");
        EXPECT_STREQ(prefs.GetUserString("name", "", 0).CStr(), "Ann");
        EXPECT_STREQ(prefs.GetUserString("empty", "unset", 0).CStr(), "");
        // "other" selected record 3 and the switch back kept it.
        EXPECT_STREQ(prefs.GetUserString("switched", "", 2).CStr(), "1");
    }
    // The value with no bytes is written back as the empty text.
    const std::string saved = ReadBytes(PrefsPath());
    EXPECT_NE(saved.find(Kvpr("empty", "")), std::string::npos);
    EXPECT_FALSE(Exists(PrefsPath() + ".bad"));
}

// A file that says its length is damaged when it is not that long, however
// its chunks read: cut where any chunk ends, or a whole chunk joined to it.
TEST_F(PrefsTest, AFileNotAsLongAsItSaysIsDamaged)
{
    {
        TPrefs prefs(true);
        prefs.SetUserString("name", "Ann", 0, false);
        prefs.SetUserString("name", "Bob", 1, true);
    }
    const std::string whole = ReadBytes(PrefsPath());
    auto read = [this](const std::string& bytes) {
        TPrefsLists lists;
        return ReadPrefsChunks(cipher, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), lists);
    };
    const TPrefsChunkReadResult wholeRead = read(whole);
    EXPECT_TRUE(wholeRead.accepted && wholeRead.lengthWritten && !wholeRead.damaged);

    std::vector<std::string> damaged = {whole + Kvpr("joined", "1")};
    for (size_t at = 0; at + 8 <= whole.size();) {
        at += 8 + (uint8_t(whole[at + 4]) | size_t(uint8_t(whole[at + 5])) << 8);
        if (at < whole.size())
            damaged.push_back(whole.substr(0, at));
    }
    ASSERT_GT(damaged.size(), 6u);
    for (const std::string& file : damaged) {
        SCOPED_TRACE(file.size());
        const TPrefsChunkReadResult cut = read(file);
        EXPECT_TRUE(cut.accepted && cut.damaged);
    }
}

// A changed byte deciphers its whole block, which may move the first NUL of
// the first install key, or its pad count, so that the key's chunk looks
// like one of a file that held its length alone: the four bytes then read
// as its length must never be the file's own, or the change reads as a
// whole file. The key's eleven letters put its NUL and the checksum in the
// second block, the length and the padding in the third.
TEST_F(PrefsTest, AFirstChunkChangedToLookOlderIsDamaged)
{
    const std::string key = "c:/tarnwick";
    const std::string whole = Written(key, Ikey(key) + User(0) + User(1) + Kvpr("name", "Ann"));
    auto read = [this](const std::string& bytes) {
        TPrefsLists lists;
        return ReadPrefsChunks(cipher, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), lists);
    };
    const TPrefsChunkReadResult wholeRead = read(whole);
    ASSERT_TRUE(wholeRead.accepted && wholeRead.checksumWritten && !wholeRead.damaged);

    const size_t secondBlock = 16, thirdBlock = 24;
    const struct {
        const char* name;
        size_t at;
        std::string block;
    } cases[] = {
        // The key's NUL gone and the checksum's last byte 0: the length
        // behind it closes the chunk.
        {"NUL moved to the checksum's end", secondBlock, std::string("ickxxxx\0", 8)},
        // The checksum closes the chunk.
        {"pad count grown by four", thirdBlock, std::string(8, '\x08')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string changed = whole.substr(0, c.at) + CipheredBlocks(c.block) + whole.substr(c.at + 8);
        const TPrefsChunkReadResult changedRead = read(changed);
        EXPECT_TRUE(changedRead.accepted && changedRead.damaged);
    }
}

}  // namespace
