#include "core/settings/Prefs.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/support/PrefsFixture.h"
#include "tests/support/FileContents.h"

namespace {

// The file with the length of the chunk at the place set.
std::string WithLength(std::string file, size_t chunk, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        file[chunk + 4 + size_t(i)] = char(length >> (8 * i));
    return file;
}

std::string LengthOnly(const char* tag, uint32_t length)
{
    std::string header(tag, 4);
    for (int i = 0; i < 4; ++i)
        header += char(length >> (8 * i));
    return header;
}

// A damaged chunk is passed over and the chunks behind it are read: only an
// install key's damage leaves the records behind it unread, for they are
// then another list's (this file names its own list). Nothing outside the
// data is touched.
TEST_F(PrefsTest, ADamagedChunkIsPassedOverAndTheChunksBehindItRead)
{
    const std::string before = Ikey(kInstallKey) + Ikey(kInstallKey) + User(0) + Kvpr("before", "1");
    const std::string after = Kvpr("after", "1");
    // A file that holds its checksum, its "lost" chunk's length to be changed.
    const std::string written =
        Written(kInstallKey, before.substr(Ikey(kInstallKey).size()) + Kvpr("lost", "1") + after);
    const size_t lostAt = written.size() - Kvpr("lost", "1").size() - after.size();
    const struct {
        const char* name;
        std::string file;
        bool afterRead;
    } cases[] = {
        {"length 0", before + Chunk("KVPR", "") + after, true},
        {"length over the limit", before + Kvpr("after", std::string(4194300, 'v')) + after, true},  // 4194312 bytes
        {"length past the next chunk's start", before + LengthOnly("KVPR", 40) + Ciphered("x") + after, true},
        // Mended by where the next chunk is found: "lost" is read too. (A
        // length that leads past chunks is told only by a file's checksum.)
        {"length short of its chunk", before + LengthOnly("KVPR", 8) + Kvpr("lost", "1").substr(8) + after, true},
        {"length over the next chunk", WithLength(written, lostAt, 40), true},
        {"payload cut short", before + LengthOnly("KVPR", 16) + "abcde", false},
        {"header cut short", before + "KVPR\x10", false},
        {"record index over the limit", before + User(1025) + Ikey(kInstallKey) + User(0) + after, true},
        {"key longer than its payload", before + Chunk("KVPR", Ciphered(std::string("\x20\0ab\0", 5))) + after, true},
        {"key without its NUL",
         before +
             Chunk("KVPR", Ciphered(std::string("\x05\0after"
                                                "1\0",
                                                9))) +
             after,
         true},
        {"install key without its NUL", before + Chunk("IKEY", Ciphered(kInstallKey)) + User(0) + after, false},
        {"unknown tag", before + Chunk("ZZZZ", Ciphered("x")) + after, true},
        {"USER without its index", before + Chunk("USER", "\x01") + after, true},
        {"KVPR without its key length", before + Chunk("KVPR", Ciphered("\x01")) + after, true},
        {"bytes of a chunk lost", before + Kvpr("lost", "1").substr(0, 13) + after, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), c.file);
        TPrefs prefs(false);
        EXPECT_TRUE(prefs.IsKeepingLoadedFile());
        EXPECT_STREQ(prefs.GetUserString("before", "", -1).CStr(), "1");
        EXPECT_STREQ(prefs.GetUserString("after", "unread", -1).CStr(), c.afterRead ? "1" : "unread");
        EXPECT_STREQ(prefs.GetUserString("after", "unread", 0).CStr(), "unread");
        if (c.file.find(Kvpr("lost", "1").substr(8)) != std::string::npos) {
            EXPECT_STREQ(prefs.GetUserString("lost", "unread", -1).CStr(), "1");
        }
    }
}

// A damaged file read on past its damage keeps each player's record apart:
// Bob's "USER" chunk lost (with the checksum telling the damage), his name
// begins a record of its own rather than overwrite Ann's; a "USER" chunk's
// changed index is taken as the writer numbers records, one up from the
// last.
TEST_F(PrefsTest, ADamagedFileKeepsEachRecordApart)
{
    const std::string head = Ikey(kInstallKey) + User(0) + Kvpr("curuser", "1");
    const std::string ann = User(1) + Kvpr("name", "Ann"), bob = User(2) + Kvpr("name", "Bob");
    const std::string whole = Written(kInstallKey, head + ann + bob);
    const size_t bobAt = whole.size() - bob.size();
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"Bob's USER chunk lost", whole.substr(0, bobAt) + whole.substr(bobAt + User(2).size())},
        {"Bob's record index changed", whole.substr(0, bobAt) + User(7) + whole.substr(bobAt + User(2).size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), c.file);
        TPrefs prefs(false);
        ASSERT_EQ(prefs.GetNumUsers(), 2);
        EXPECT_STREQ(prefs.GetUserString("name", "", 0).CStr(), "Ann");
        EXPECT_STREQ(prefs.GetUserString("name", "", 1).CStr(), "Bob");
    }
}

// Only the last deciphered byte is a pad count, taken as a signed byte: the
// other pad bytes are not checked, and a count of 0 keeps the whole block. A
// count that leaves nothing, or more than there is, makes the chunk damaged,
// and so does one that leaves a value without the NUL that ends its text.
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
        {"other pad bytes differ", key + std::string("1\0\2\3\4\5\6\6", 8), "1"},
        {"value without its NUL", key + std::string("1\1\2\3\4\5\6\7", 8), nullptr},
        {"pad count equal to the length", std::string(15, 'x') + "\x10", nullptr},
        {"pad count above the length", key + std::string("1\0\0\0\0\0\0\x11", 8), nullptr},
        {"negative pad count", key + std::string("1\0\0\0\0\0\0\xf8", 8), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), head + Chunk("KVPR", CipheredBlocks(c.block)) + Kvpr("next", "2"));
        TPrefs prefs(false);
        EXPECT_STREQ(prefs.GetUserString("after", "unread", -1).CStr(), c.value ? c.value : "unread");
        // Reading goes on behind a refused chunk as behind a kept one.
        EXPECT_STREQ(prefs.GetUserString("next", "unread", -1).CStr(), "2");
    }
}

// A first chunk that is no install key is no file of the store's, and
// nothing of it is taken. One that is an install key but does not read (a
// damaged one) leaves the rest of the file to be read.
TEST_F(PrefsTest, AFileIsTakenByItsFirstChunk)
{
    const std::string rest = User(0) + Kvpr("a", "1");
    const struct {
        const char* name;
        std::string file;
        const char* a;
    } cases[] = {
        {"USER first", User(0) + Kvpr("a", "1"), "none"},
        {"KVPR first", Kvpr("a", "1") + Ikey(kInstallKey) + rest, "none"},
        {"install key of another cipher key", IkeyOfAnotherKey(kInstallKey) + Ikey(kInstallKey) + rest, "1"},
        {"install key that deciphers to nothing",
         Chunk("IKEY", CipheredBlocks(std::string(8, '\x08'))) + Ikey(kInstallKey) + rest, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PrefsPath(), c.file);
        TPrefs prefs(false);
        EXPECT_EQ(prefs.GetNumUsers(), 0);
        EXPECT_STREQ(prefs.GetUserString("a", "none", -1).CStr(), c.a);
        EXPECT_TRUE(prefs.IsKeepingLoadedFile());
    }
}

TEST_F(PrefsTest, ChunksAtTheEdgesOfTheFormat)
{
    const std::string head = Ikey(kInstallKey) + Ikey(kInstallKey);
    std::string records;
    for (uint16_t index = 1; index < 1024; ++index)
        records += User(index);
    WriteBytes(PrefsPath(), head + Kvpr("lastplayer", "2")                 // before any "USER": the common record
                                + records + User(1024) + Kvpr("top", "1")  // the highest record index
                                + User(1) + Kvpr("name", std::string("Ann\0xyz", 7)) +
                                Chunk("KVPR", Ciphered(std::string("\x06\0empty\0", 8)))  // a value with no bytes
                                + Ikey("other") + User(0) + User(1) + Ikey(kInstallKey) + Kvpr("switched", "1"));
    {
        TPrefs prefs(true);
        EXPECT_EQ(prefs.GetUserInt("lastplayer", 0, -1), 2);
        EXPECT_EQ(prefs.GetNumUsers(), 1024);
        EXPECT_STREQ(prefs.GetUserString("top", "", 1023).CStr(), "1");
        EXPECT_STREQ(prefs.GetUserString("name", "", 0).CStr(), "Ann");
        EXPECT_STREQ(prefs.GetUserString("empty", "unset", 0).CStr(), "");
        // A list switched to without a "USER" chunk begins with its common
        // record.
        EXPECT_STREQ(prefs.GetUserString("switched", "", -1).CStr(), "1");
    }
    // The value with no bytes is written back as the empty text.
    const std::string saved = FileContents(PrefsPath());
    EXPECT_NE(saved.find(Kvpr("empty", "")), std::string::npos);
    EXPECT_FALSE(Exists(PrefsPath() + ".bad"));
}

// Each record read is one the file holds a chunk for, so that memory
// follows the file's size: a "USER" index past the list's next record is
// damage (the writer numbers them without a gap), and a list switched to
// begins at its common record, whatever record the list before had reached.
TEST_F(PrefsTest, NoFileMakesMoreRecordsThanItHasChunks)
{
    std::string fullList = Ikey("full");
    for (uint16_t index = 0; index <= 1024; ++index)
        fullList += User(index);
    std::string highIndices, valuesAfterAFullList = fullList;
    for (int list = 0; list < 20; ++list) {
        highIndices += Ikey("k" + std::to_string(list)) + User(1024);
        valuesAfterAFullList += Ikey("k" + std::to_string(list)) + Kvpr("v", "1");
    }
    const struct {
        const char* name;
        std::string rest;
        size_t chunks;
        bool damaged;
    } cases[] = {
        {"index 1024 behind each install key", highIndices, 1 + 40, true},
        {"a value behind each install key after a full list", valuesAfterAFullList, 1 + 1026 + 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Written(kInstallKey, c.rest);
        TPrefsLists lists;
        const TPrefsChunkReadResult read =
            ReadPrefsChunks(cipher, reinterpret_cast<const uint8_t*>(file.data()), file.size(), lists);
        EXPECT_EQ(read.damaged, c.damaged);
        size_t records = 0;
        for (const auto& [key, list] : lists)
            records += list.size();
        EXPECT_LE(records, c.chunks);
        EXPECT_EQ(lists["k19"].size(), 1u);
    }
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
    const std::string whole = FileContents(PrefsPath());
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
