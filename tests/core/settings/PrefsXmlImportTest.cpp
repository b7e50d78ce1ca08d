/*
 * Checks that TPrefs reads older XML preference files and converts them to the current format,
 * recognised here by its leading "IKEY". The older file either wraps an enciphered document in
 * data1 with its check value in data2, or, when no encryption key is configured, is the plain
 * document itself. The tests build such files from one sample document, open a writing store on
 * them, and then reopen the result to see that the converted file holds the same values. When a
 * file is refused or cannot be converted in full, its original bytes must remain beside it under
 * ".bad".
 */
#include "core/settings/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings/Config.h"
#include "tests/core/support/PrefsFixture.h"
#include "tests/support/FileContents.h"

namespace {

// The real document of an older file, as its writer laid it out. The
// non-ASCII bytes make the signed widening in the check value matter.
const std::string kDocument = "<>\n"
                              "    <install\n"
                              "        qzinstallkey=\"C:/Games/Tarnwick\">\n"
                              "        <common\n"
                              "            lastplayer=\"1\">\n"
                              "        </common>\n"
                              "        <player\n"
                              "            name=\"Zo\xC3\xAB\"\n"
                              "            town=\"\xC3\x86r\xC3\xB8sk\xC3\xB8"
                              "bing\">\n"
                              "        </player>\n"
                              "        <player\n"
                              "            name=\"Ren \xE6\x97\xA5\">\n"
                              "        </player>\n"
                              "    </install>\n"
                              "    <install\n"
                              "        qzinstallkey=\"D:/Demo\">\n"
                              "        <common>\n"
                              "        </common>\n"
                              "        <player\n"
                              "            name=\"Demo\">\n"
                              "        </player>\n"
                              "    </install>\n"
                              "</>\n";

// XORs the bytes into a 32-bit word, byte i shifted left by 8 * (i % 4). The flag selects how
// bytes of 0x80 and above are widened; plain ASCII gives the same result both ways.
uint32_t CheckValue(const std::string& text, bool signedBytes)
{
    uint32_t h = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Byte 0xC3 at index 1 contributes 0xFFFFC300 when signed, flipping the top half as well,
        // but just 0x0000C300 when unsigned.
        const uint32_t byte = signedBytes ? uint32_t(int32_t(int8_t(text[i]))) : uint8_t(text[i]);
        h ^= byte << (8 * (i % 4));
    }
    return h;
}

class PrefsXmlImportTest : public PrefsTest {
protected:
    std::string Enciphered(const std::string& text)
    {
        // The first call has no buffer and returns the size needed, including the closing NUL; the
        // second fills a string of that size.
        std::string base64(size_t(EncryptToBase64(cipher, text.data(), int(text.size()), nullptr, 0, true)), '\0');
        EncryptToBase64(cipher, text.data(), int(text.size()), base64.data(), int(base64.size()), true);
        base64.pop_back();  // the NUL
        return base64;
    }

    // An empty argument leaves its whole element out, which is how the cases without data1 or
    // data2 are made.
    static std::string OldFile(const std::string& data1, const std::string& data2)
    {
        std::string file = "<>\n";
        if (!data1.empty())
            file += "    <data1\n        data=\"" + data1 + "\">\n    </data1>\n";
        if (!data2.empty())
            file += "    <data2\n        data=\"" + data2 + "\">\n    </data2>\n";
        return file + "</>\n";
    }

    void ExpectDocumentValues(const TPrefs& prefs)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller
        // carries on.
        ASSERT_EQ(prefs.GetNumUsers(), 2);
        EXPECT_EQ(prefs.GetUserInt("lastplayer", 0, -1), 1);
        EXPECT_STREQ(prefs.GetUserString("name", "", 0).CStr(), "Zo\xC3\xAB");
        EXPECT_STREQ(prefs.GetUserString("town", "", 0).CStr(), "\xC3\x86r\xC3\xB8sk\xC3\xB8"
                                                                "bing");
        EXPECT_STREQ(prefs.GetUserString("name", "", 1).CStr(), "Ren \xE6\x97\xA5");
    }
};

TEST_F(PrefsXmlImportTest, EncipheredFormIsImportedAndConvertedAtOnce)
{
    const uint32_t check = CheckValue(kDocument, true);
    // These two conditions keep the test meaningful: the sample must tell signed from unsigned
    // widening, and a negative value is needed for the two decimal spellings below to differ.
    ASSERT_NE(check, CheckValue(kDocument, false));
    ASSERT_LT(int32_t(check), 0);
    // The check value was written as a signed number; an unsigned one names the same bits.
    for (const std::string& written : {std::to_string(int32_t(check)), std::to_string(check)}) {
        SCOPED_TRACE(written);
        WriteBytes(PrefsPath(), OldFile(Enciphered(kDocument), written));
        {
            TPrefs prefs(true);
            ExpectDocumentValues(prefs);
            // The store is still open and has only been read, so the conversion took place during
            // construction, not on closing.
            EXPECT_EQ(FileContents(PrefsPath()).substr(0, 4), "IKEY");
        }
        TPrefs converted(false);
        ExpectDocumentValues(converted);
        EXPECT_FALSE(Exists(PrefsPath() + ".bad"));
    }
    // The document's second install element must have been converted too, although the store was
    // opened for the first one.
    WriteInstallFile("d:/demo");
    TPrefs demo(false);
    EXPECT_EQ(demo.GetNumUsers(), 1);
    EXPECT_STREQ(demo.GetUserString("name", "", 0).CStr(), "Demo");
}

TEST_F(PrefsXmlImportTest, DocumentThatDoesNotCheckOutIsIgnoredAndKept)
{
    const std::string data1 = Enciphered(kDocument);
    const uint32_t check = CheckValue(kDocument, true);
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"check over unsigned bytes", OldFile(data1, std::to_string(int32_t(CheckValue(kDocument, false))))},
        {"check off by one", OldFile(data1, std::to_string(check ^ 1))},
        {"no data2", OldFile(data1, "")},
        {"no data1", OldFile("", std::to_string(int32_t(check)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy left by the previous case would otherwise satisfy the check below.
        std::filesystem::remove(PrefsPath() + ".bad");
        WriteBytes(PrefsPath(), c.file);
        {
            TPrefs prefs(true);
            // Nothing of a refused document may show through, neither its players nor its common
            // values.
            EXPECT_EQ(prefs.GetNumUsers(), 0);
            EXPECT_STREQ(prefs.GetUserString("lastplayer", "none", -1).CStr(), "none");
        }
        // The untouched original moves to ".bad", while a fresh file in the current format takes
        // its place.
        EXPECT_EQ(FileContents(PrefsPath() + ".bad"), c.file);
        EXPECT_EQ(FileContents(PrefsPath()).substr(0, 4), "IKEY");
    }
}

TEST_F(PrefsXmlImportTest, WithoutAKeyTheFileIsTheDocument)
{
    ClearConfig();
    // The install key is put back because clearing the configuration removed it along with the
    // encryption key, and it selects the element to read.
    SetConfig("installkey", kInstallSetting);
    WriteBytes(PrefsPath(), kDocument);
    TPrefs prefs(true);
    ExpectDocumentValues(prefs);
}

// A player beyond the last record index cannot be converted: the rest is,
// and the older file is kept, since the conversion replaces it.
TEST_F(PrefsXmlImportTest, FileWithEntriesBeyondTheLimitsIsConvertedAndKept)
{
    ClearConfig();
    SetConfig("installkey", kInstallSetting);
    std::string document = "<>\n<install qzinstallkey=\"C:/Games/Tarnwick\">\n";
    // The loop writes 1026 elements. The first becomes the common record, and ids 1 to 1024 become
    // players 0 to 1023. Id 1025 falls beyond the limit and is dropped. All share the name "r", so
    // position decides which record an element becomes.
    for (int record = 0; record <= 1025; ++record)
        document += "<r id=\"" + std::to_string(record) + "\"></r>\n";
    document += "</install>\n</>\n";
    WriteBytes(PrefsPath(), document);
    {
        TPrefs prefs(true);
        EXPECT_EQ(prefs.GetNumUsers(), 1024);
        EXPECT_EQ(prefs.GetUserInt("id", -1, 1023), 1024);
    }
    EXPECT_EQ(FileContents(PrefsPath() + ".bad"), document);
    TPrefs converted(false);
    EXPECT_EQ(converted.GetUserInt("id", -1, 1023), 1024);
}

TEST_F(PrefsXmlImportTest, EmptyInstallFileTakesTheFirstInstallElement)
{
    // This key matches neither install element, so finding the first element's values can be put
    // down to the empty install file.
    SetConfig("installkey", "E:/Elsewhere");
    WriteInstallFile("");
    WriteBytes(PrefsPath(), OldFile(Enciphered(kDocument), std::to_string(int32_t(CheckValue(kDocument, true)))));
    {
        TPrefs prefs(true);
        ExpectDocumentValues(prefs);
    }
    // The converted file names that list first, so it stays current.
    TPrefs converted(false);
    ExpectDocumentValues(converted);
}

}  // namespace
