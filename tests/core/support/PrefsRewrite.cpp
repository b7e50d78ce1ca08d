/*
 * Deciphers a preference file into lists, lets the caller edit the first one named, and writes all
 * the lists back with the same cipher.
 */
#include "tests/core/support/PrefsRewrite.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/settings/Config.h"
#include "core/settings/PrefCipher.h"

std::string RewrittenPrefsFile(const std::string& file, const std::function<void(TPrefsRecordList&)>& change)
{
    TStringCipher cipher;
    CreateStringCipher(cipher, GetConfig("encryptionkey", ""));
    TPrefsLists lists;
    const TPrefsChunkReadResult read =
        ReadPrefsChunks(cipher, reinterpret_cast<const uint8_t*>(file.data()), file.size(), lists);
    std::vector<uint8_t> bytes;
    // For a file that is refused or damaged, change is not called and bytes stays empty, which
    // gives the "" result.
    const bool rewritten = read.accepted && !read.damaged;
    if (rewritten) {
        change(lists[read.firstListKey]);
        EXPECT_TRUE(WritePrefsChunks(cipher, read.firstListKey, lists, bytes));
    }
    DestroyStringCipher(cipher);
    EXPECT_TRUE(rewritten) << "the players' file does not read whole";
    return std::string(bytes.begin(), bytes.end());
}
