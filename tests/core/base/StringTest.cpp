/*
 * Pins down what callers of TString may rely on: the text an operation leaves, and also the
 * capacity of the record behind it and whether copies still share that record. Sharing is observed
 * by comparing CStr() pointers, record growth by watching Capacity(). Most tests run a table of
 * cases through one loop and print the case on failure. Capacities count the terminating NUL, so
 * the exact size for "abc" is 4. Null and empty strings, operations on a string's own text and
 * out-of-range positions are covered beside the ordinary uses.
 */
#include "core/base/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <thread>

namespace {

TEST(StringCapacity, FollowsTheRuleOfEachMaker)
{
    struct Case {
        const char* name;
        std::function<TString()> make;
        int capacity;
    };
    // Two sizing rules show here. A C string and Format take exactly the length plus one: "x42"
    // gives 4. The other makers take the same sum but no less than 16: 2 bytes give 16, 20 bytes
    // give 21, and 10 + 7 joined bytes give 18. A null C string has no length to go by and gets
    // the minimum.
    const Case cases[] = {
        {"C string", [] { return TString("abc"); }, 4},
        {"null C string", [] { return TString(nullptr); }, 16},
        {"short byte count", [] { return TString("ab", 2); }, 16},
        {"long byte count", [] { return TString("abcdefghijklmnopqrst", 20); }, 21},
        {"sum of strings", [] { return TString("abcdefghij") + TString("klmnopq"); }, 18},
        {"string and byte", [] { return TString("abc") + 'd'; }, 16},
        {"substring", [] { return TString("abcdefghijklmnopqrstuvwxyz").Substring(1, 20); }, 21},
        {"format", [] { return TString::Format("x%d", 42); }, 4},
        {"reserve below 16",
         [] {
             // The C string rule gives this a capacity of 3, so Reserve(5) has to grow it and
             // lands on the minimum of 16.
             TString s("ab");
             s.Reserve(5);
             return s;
         },
         16},
        {"append to a copy",
         [] {
             TString a("abc");
             TString b(a);
             b += TString("de");
             return b;
         },
         16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.make().Capacity(), c.capacity) << c.name;
    // Default construction differs from construction from a null pointer, which reports 16 above.
    EXPECT_EQ(TString().Capacity(), 0);
}

TEST(StringSharing, CopiesShareUntilOneChanges)
{
    struct Case {
        const char* name;
        std::function<void(TString&)> change;
        const char* changed;
    };
    // MakeLower and Reserve leave the text as it was, yet they must unshare like the rest, because
    // the loop demands a new pointer after every change. Append is given two bytes and a count of
    // 1, so only the "!" may arrive.
    const Case cases[] = {
        {"+= string", [](TString& s) { s += TString("!"); }, "a\\b!"},
        {"+= byte", [](TString& s) { s += '!'; }, "a\\b!"},
        {"Append", [](TString& s) { s.Append("!?", 1); }, "a\\b!"},
        {"Replace", [](TString& s) { s.Replace("\\", "/"); }, "a/b"},
        {"Erase", [](TString& s) { s.Erase(1); }, "a"},
        {"MakeLower", [](TString& s) { s.MakeLower(); }, "a\\b"},
        {"WriteAt", [](TString& s) { s.WriteAt(0, "x", 1, false); }, "x\\b"},
        {"Reserve", [](TString& s) { s.Reserve(64); }, "a\\b"},
    };
    for (const Case& c : cases) {
        TString original("a\\b");
        TString copy(original);
        // Equal pointers, not just equal text, prove that the copy took over the record instead of
        // duplicating it.
        EXPECT_EQ(copy.CStr(), original.CStr()) << c.name;
        c.change(copy);
        EXPECT_STREQ(copy.CStr(), c.changed) << c.name;
        // A change that wrote through the shared record would show up here, in the string nobody
        // touched.
        EXPECT_STREQ(original.CStr(), "a\\b") << c.name;
        EXPECT_NE(copy.CStr(), original.CStr()) << c.name;
    }
}

// Worker threads (HTTP, sound streaming) copy and drop strings that share a
// record with the main thread's; the shared count must not tear.
TEST(StringSharing, CopiesOnSeveralThreadsKeepTheRecordCounted)
{
    TString original("assets/scripts/start.lua");
    const char* record = original.CStr();
    // The workers only read original; what they contend for is the count in its record. The append
    // on every fourth round makes a copy leave the shared record, so that path is mixed with plain
    // copying and dropping.
    auto worker = [&original] {
        for (int n = 0; n < 20000; ++n) {
            TString copy(original);
            TString other = copy;
            if (n % 4 == 0)
                other += 'x';  // unshares
        }
    };
    std::thread a(worker), b(worker), c(worker);
    // All workers must be done before MakeLower: it writes to original, and a copy still alive in
    // a thread would rightly keep the record shared and force a new one.
    a.join();
    b.join();
    c.join();
    original.MakeLower();  // a lost decrement would leave the record shared and copy it here
    EXPECT_EQ(original.CStr(), record);
    EXPECT_STREQ(original.CStr(), "assets/scripts/start.lua");
}

TEST(StringSharing, AssignmentReleasesTheOldRecordAndSelfOperationsAreSafe)
{
    TString a("first");
    TString b("second");
    b = a;
    EXPECT_EQ(b.CStr(), a.CStr());
    b = b;
    EXPECT_STREQ(b.CStr(), "first");
    // The source of this append is the string being changed, and its record is still shared with
    // b. The old bytes must stay readable until they are copied into the larger record, and b must
    // keep "first".
    a += a;
    EXPECT_STREQ(a.CStr(), "firstfirst");
    EXPECT_STREQ(b.CStr(), "first");
    // Here b is both the text and the pattern, so the search must not lose its pattern while the
    // text is rewritten.
    b.Replace(b, b + b);
    EXPECT_STREQ(b.CStr(), "firstfirst");
}

TEST(StringCompare, EmptyFormsAndByteOrder)
{
    struct Case {
        TString a, b;
        int sign;
    };
    // A default-constructed string and one made from "" compare equal, and both sort before any
    // other text. The byte order case sets 'z' (0x7A) against 0xC3: as signed chars the second
    // would be negative and the order would flip.
    const Case cases[] = {
        {TString(), TString(""), 0},         {TString(""), TString(), 0},
        {TString(), TString(), 0},           {TString(), TString("a"), -1},
        {TString(""), TString("a"), -1},     {TString("a"), TString(), 1},
        {TString("ab"), TString("abc"), -1}, {TString("b"), TString("abc"), 1},
        {TString("abc"), TString("abc"), 0}, {TString("z"), TString("\xC3\xA9"), -1},  // bytes compare unsigned
        {TString("B"), TString("a"), -1},
    };
    for (const Case& c : cases) {
        int r = c.a.Compare(c.b);
        // Reduces the result to -1, 0 or 1, since only the sign of Compare is promised, not its
        // size.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << '"' << c.a.CStr() << "\" vs \"" << c.b.CStr() << '"';
        EXPECT_EQ(c.a == c.b, c.sign == 0);
        EXPECT_EQ(c.a != c.b, c.sign != 0);
        EXPECT_EQ(c.a < c.b, c.sign < 0);
    }
}

TEST(StringSearch, Find)
{
    struct Case {
        const char* text;
        const char* pattern;
        int flags, start, expected;
    };
    // Backwards results are still counted from the front; only start is measured from the other
    // end. For "abcabc" and "bc" the last possible place is 6 - 2 = 4, so a start of 1 begins at 3
    // and finds the match at 1. An empty pattern matches at start in "abc" but not in an empty
    // text, which yields -1 for every pattern.
    const Case cases[] = {
        {"user:prefs.dat", ":", 0, 0, 4},
        {"abcabc", "bc", 0, 0, 1},
        {"abcabc", "bc", 0, 2, 4},
        {"abcabc", "bc", 0, 5, -1},
        {"abc", "abcd", 0, 0, -1},  // pattern longer than the text
        {"abc", "", 0, 1, 1},       // empty pattern: the start
        {"", "", 0, 0, -1},
        {"", "a", 0, 0, -1},
        {"abc", "a", 0, 3, -1},  // start at the end
        {"abc", "a", 0, -1, -1},
        {"ABCabc", "bC", TString::IgnoreCase, 0, 1},
        {"ABCabc", "bC", 0, 0, -1},
        {"abcabc", "bc", TString::Backwards, 0, 4},
        {"abcabc", "bc", TString::Backwards, 1, 1},  // start counts from the last possible place
        {"abcabc", "ab", TString::Backwards, 0, 3},
        {"abcabc", "x", TString::Backwards, 0, -1},
        {"scripts/x_shd.lua", "_SHD", TString::IgnoreCase | TString::Backwards, 0, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TString(c.text).Find(c.pattern, c.flags, c.start), c.expected)
            << c.text << " / " << c.pattern << " flags " << c.flags << " start " << c.start;
}

TEST(StringSearch, FindChar)
{
    struct Case {
        const char* text;
        char c;
        int flags, start, expected;
    };
    // Backwards, the search begins at length - 1 - start. In "a_b_cd_" with start 2 that is 7 - 1
    // - 2 = 4, the 'c', and the next underscore to the left is at 3. With "abc" and start 3 it is
    // -1, before the first byte, so nothing is found.
    const Case cases[] = {
        {"a_b_c_d", '_', 0, 0, 1},
        {"a_b_c_d", '_', 0, 2, 3},
        {"a_b_c_d", '_', TString::Backwards, 0, 5},  // the last one
        {"a_b_cd_", '_', TString::Backwards, 2, 3},  // begins at the third byte from the end
        {"abc", 'B', TString::IgnoreCase, 0, 1},
        {"abc", 'B', 0, 0, -1},
        {"abc", 'a', 0, 3, -1},
        {"abc", 'a', TString::Backwards, 3, -1},
        {"", 'a', 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TString(c.text).FindChar(c.c, c.flags, c.start), c.expected)
            << c.text << " / " << c.c << " flags " << c.flags << " start " << c.start;
}

TEST(StringSearch, FindFirstNotOf)
{
    struct Case {
        const char* text;
        const char* set;
        int start, expected;
    };
    // Failure is reported as the length of the text, not as -1 as in Find: three blanks give 3,
    // and so does a start of 5 in "abc". With an empty set no byte is excluded, so the start
    // itself is the answer.
    const Case cases[] = {
        {"  \tword", " \t", 0, 3}, {"   ", " ", 0, 3}, {"abc", " ", 5, 3},
        {"", " ", 0, 0},           {"aab", "a", 1, 2}, {"abc", "", 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TString(c.text).FindFirstNotOf(c.set, c.start), c.expected) << c.text << " from " << c.start;
}

TEST(StringEdit, Replace)
{
    struct Case {
        const char* text;
        const char* find;
        const char* with;
        int flags, start;
        const char* expected;
    };
    // After a replacement the search goes on beyond the inserted bytes, which is why "a" to "aa"
    // ends at all. Start limits where matching begins: in "abab" from 1 the first "ab" is passed
    // over and the one at 2 is replaced, giving "abx". Backwards without AllOccurrences changes
    // just the last match.
    const Case cases[] = {
        {"a\\b\\c\\d.png", "\\", "/", TString::AllOccurrences, 0, "a/b/c/d.png"},
        {"a\\b\\c\\d.png", "\\", "/", 0, 0, "a/b\\c\\d.png"},
        {"key=value", "=", "", 0, 0, "keyvalue"},
        {"aXbXc", "X", "-long-", TString::AllOccurrences, 0, "a-long-b-long-c"},
        {"aaa", "a", "aa", TString::AllOccurrences, 0, "aaaaaa"},  // never rescans the inserted text
        {"abAB", "ab", "x", TString::AllOccurrences | TString::IgnoreCase, 0, "xx"},
        {"abab", "ab", "x", TString::AllOccurrences, 1, "abx"},
        {"abc", "z", "y", TString::AllOccurrences, 0, "abc"},
        {"", "a", "b", 0, 0, ""},
        {"", "", "b", 0, 0, ""},
        {"abc", "", "-", TString::AllOccurrences, 0, "-abc"},  // ends after one insertion
        {"a.b.c", ".", "::", TString::Backwards, 0, "a.b::c"},
        {"axxxxxxx", "a", "ab", TString::Backwards | TString::AllOccurrences, 0, "abxxxxxxx"},
        {"a.b.c", ".", "::", TString::Backwards | TString::AllOccurrences, 0, "a::b::c"},
    };
    for (const Case& c : cases) {
        TString s(c.text);
        TString& result = s.Replace(c.find, c.with, c.flags, c.start);
        // Replace returns the string itself, so calls can be chained.
        EXPECT_EQ(&result, &s);
        EXPECT_STREQ(s.CStr(), c.expected) << c.text << " / " << c.find << " -> " << c.with;
    }
    // An empty text offers no match even for an empty pattern, so nothing is inserted. The
    // capacity still goes from 0 to 20, the size of the replacement: room is made although the
    // text stays empty.
    TString empty;
    empty.Replace("", "abcdefghijklmnopqrst");
    EXPECT_EQ(empty.Capacity(), 20);
    EXPECT_STREQ(empty.CStr(), "");
}

TEST(StringEdit, GrowingReplaceReservesExactly)
{
    TString s("a\\b");  // capacity 4
    // The result needs 5 bytes with its NUL, more than the 4 at hand, and the minimum of 16
    // applies.
    s.Replace("\\", "--");
    EXPECT_STREQ(s.CStr(), "a--b");
    EXPECT_EQ(s.Capacity(), 16);
    TString t("abcdefghijklmnopqrstuvwxyz");  // capacity 27
    // One byte more than before takes the record from 27 to 28. Unlike the appends tested further
    // down, a growing Replace does not double.
    t.Replace("m", "MM");
    EXPECT_EQ(t.Capacity(), 28);
}

TEST(StringEdit, SubstringAndErase)
{
    EXPECT_STREQ(TString("user:prefs.dat").Substring(5, -1).CStr(), "prefs.dat");
    EXPECT_STREQ(TString("assets").Substring(7, -1).CStr(), "");
    // A start behind the end still yields a string with a record of the minimum size, not the
    // capacity of 0 that a default-constructed one has.
    EXPECT_EQ(TString("assets").Substring(7, -1).Capacity(), 16);
    EXPECT_STREQ(TString("assets").Substring(1, 3).CStr(), "sse");
    EXPECT_STREQ(TString("assets").Substring(4, 100).CStr(), "ts");
    EXPECT_STREQ(TString("assets").Substring(2, 0).CStr(), "");
    EXPECT_STREQ(TString("assets").Substring(-1, 2).CStr(), "");
    EXPECT_STREQ(TString().Substring(0, 2).CStr(), "");

    struct Case {
        const char* text;
        int pos, count;
        const char* expected;
    };
    // A count of -1, or one that runs past the end, erases the whole tail. A position equal to the
    // length erases nothing.
    const Case cases[] = {
        {"abcdef", 2, -1, "ab"}, {"abcdef", 2, 2, "abef"}, {"abcdef", 4, 2, "abcd"}, {"abcdef", 6, 1, "abcdef"},
        {"abcdef", 0, 6, ""},    {"abcdef", 3, 99, "abc"}, {"", 0, 1, ""},
    };
    for (const Case& c : cases) {
        TString s(c.text);
        s.Erase(c.pos, c.count);
        EXPECT_STREQ(s.CStr(), c.expected) << c.text << " erase " << c.pos << "," << c.count;
    }
}

TEST(StringEdit, MakeLowerTouchesOnlyAsciiLetters)
{
    // The 'T' stands between two UTF-8 sequences and must change while their bytes stay. Lowering
    // bytes above 0x7F one by one could turn a sequence into a different character.
    TString s("Scripts/\xC3\x89T\xC3\xA9.LUA");
    s.MakeLower();
    EXPECT_STREQ(s.CStr(), "scripts/\xC3\x89t\xC3\xA9.lua");
}

TEST(StringBuild, WriteAtGrowsByDoubling)
{
    TString s;
    // Position -1 means the current end of the text. The result is the position behind the written
    // bytes, ready to be passed to the next call.
    EXPECT_EQ(s.WriteAt(-1, "abc", 3, true), 3);
    EXPECT_EQ(s.Capacity(), 16);
    EXPECT_STREQ(s.CStr(), "abc");

    TString t("", 0);  // a 16-byte record
    const char twenty[] = "01234567890123456789";
    // 20 bytes and a NUL need 21, and doubling from 16 gives 32, where the byte-count constructor
    // would have taken 21.
    EXPECT_EQ(t.WriteAt(-1, twenty, 20, true), 20);
    EXPECT_EQ(t.Capacity(), 32);
    EXPECT_STREQ(t.CStr(), twenty);

    // A builder writes at the running end without a NUL and terminates last.
    TString built;
    int end = 0;
    // Feeding the returned end back in spares a search for the end of the text. The 300 bytes and
    // the final NUL need 301, so doubling from 16 stops at 512.
    for (int i = 0; i < 100; ++i)
        end = built.WriteAt(end, "xyz", 3, false);
    built.WriteAt(end, "", 0, true);
    EXPECT_EQ(built.Length(), 300);
    EXPECT_EQ(built.Capacity(), 512);
    // Negative positions other than the special -1 are refused with -1.
    EXPECT_EQ(built.WriteAt(-2, "x", 1, true), -1);
}

// A text built a few bytes at a time (a quoted name, a list of names) must
// not copy its whole record at every append: the record grows by doubling.
TEST(StringBuild, AppendsGrowTheRecordByDoubling)
{
    struct Case {
        const char* name;
        const char* start;
        std::function<void(TString&)> append;
        std::string bytes;
    };
    const Case cases[] = {
        {"+= byte", "", [](TString& s) { s += 'x'; }, "x"},
        {"+= string", "", [](TString& s) { s += TString("xy"); }, "xy"},
        {"Append", "", [](TString& s) { s.Append("xyz", 3); }, "xyz"},
        {"+= byte onto a C string's exact record", "ab", [](TString& s) { s += 'x'; }, "x"},
    };
    constexpr int kAppends = 20000;
    for (const Case& c : cases) {
        TString s(c.start);
        std::string expected = c.start;
        int records = 0;
        // The record the string starts with is not counted, only those that replace it.
        int capacity = s.Capacity();
        for (int i = 0; i < kAppends; ++i) {
            c.append(s);
            expected += c.bytes;
            // A changed capacity stands for a new record, and so for one copy of the whole text.
            // Growing by a fixed step would give a count in proportion to kAppends.
            if (s.Capacity() != capacity) {
                ++records;
                capacity = s.Capacity();
            }
        }
        EXPECT_EQ(std::string(s.CStr()), expected) << c.name;
        EXPECT_EQ(s.Length(), int(expected.size())) << c.name;
        // Up to 60,001 bytes from 16 by doubling: 13 records.
        EXPECT_LE(records, 13) << c.name;
    }
}

// The length is kept with the text, not measured: every change, NUL bytes
// among what it is given included, leaves it the bytes before the first NUL.
TEST(StringBuild, LengthFollowsEveryChange)
{
    const std::string longText(5000, 'a');
    struct Case {
        const char* name;
        std::function<TString()> make;
        std::string text;
    };
    // Length must match what a scan for the first NUL would find. An open write inside the text
    // keeps the tail ("aXYdef"), while a terminated one cuts it off ("aXY"). In the long format
    // case the %c puts a NUL behind 5000 bytes, so "tail" must not be counted.
    const Case cases[] = {
        {"bytes with a NUL", [] { return TString("a\0b", 3); }, "a"},
        {"string and a NUL byte", [] { return TString("abc") + '\0'; }, "abc"},
        {"long format with a NUL", [&] { return TString::Format("%s%c%s", longText.c_str(), 0, "tail"); }, longText},
        {"replace shrinking",
         [] {
             TString s("a--b--c");
             s.Replace("--", "-", TString::AllOccurrences);
             return s;
         },
         "a-b-c"},
        {"replace growing",
         [] {
             TString s("a-b-c");
             s.Replace("-", "<->", TString::AllOccurrences);
             return s;
         },
         "a<->b<->c"},
        {"erase inside",
         [] {
             TString s("abcdef");
             s.Erase(1, 2);
             return s;
         },
         "adef"},
        {"append to itself",
         [] {
             TString s("ab");
             s += s;
             return s;
         },
         "abab"},
        {"write a NUL into the text",
         [] {
             TString s("abcdef");
             s.WriteAt(2, "x\0y", 3, false);
             return s;
         },
         "abx"},
        {"write inside, open",
         [] {
             TString s("abcdef");
             s.WriteAt(1, "XY", 2, false);
             return s;
         },
         "aXYdef"},
        {"write inside, terminated",
         [] {
             TString s("abcdef");
             s.WriteAt(1, "XY", 2, true);
             return s;
         },
         "aXY"},
        {"write over the end, open",
         [] {
             TString s("abc");
             s.Reserve(32);
             s.WriteAt(2, "XYZ", 3, false);
             return s;
         },
         "abXYZ"},
        {"write behind the NUL, then up to it and over it",
         [] {
             TString s("abc");
             // Making room first keeps the three writes in one record, so no growth comes between
             // them.
             s.Reserve(32);
             // "XY" lands at 5 and 6 with a NUL at 7, while the text still ends at 3. Filling 3
             // moves the end to 4, and filling 4 lets the text run on to 7, so the length must
             // jump from 4 to 7 after a one-byte write.
             s.WriteAt(5, "XY", 2, true);  // behind the NUL: not yet text
             s.WriteAt(3, "-", 1, false);  // a NUL stays at 4
             s.WriteAt(4, "+", 1, false);  // joins the bytes written behind
             return s;
         },
         "abc-+XY"},
    };
    for (const Case& c : cases) {
        const TString s = c.make();
        // This reads up to the first NUL, while the next check asks for the stored length; the two
        // can disagree only if a change forgot to update one of them.
        EXPECT_EQ(std::string(s.CStr()), c.text) << c.name;
        EXPECT_EQ(s.Length(), int(c.text.size())) << c.name;
    }
}

TEST(StringBuild, WriteAtCopiesFromItsOwnText)
{
    TString grown("abcdefgh");  // capacity 9: the write must grow the record
    // The source pointer leads into the very record that the growth replaces, so the old bytes
    // must outlive the copy.
    EXPECT_EQ(grown.WriteAt(-1, grown.CStr(), grown.Length(), true), 16);
    EXPECT_STREQ(grown.CStr(), "abcdefghabcdefgh");

    TString overlapping("abcdefgh");
    overlapping.Reserve(64);
    // Source bytes 0 to 5 overlap target bytes 2 to 7 in the same record. A plain front-to-back
    // byte copy would read what it had just written and give "abababab".
    overlapping.WriteAt(2, overlapping.CStr(), 6, true);
    EXPECT_STREQ(overlapping.CStr(), "ababcdef");
}

TEST(StringBuild, ConcatenationAndAppend)
{
    TString s("ab");
    s += TString("cd");
    s += 'e';
    s.Append("fgh", 2);
    EXPECT_STREQ(s.CStr(), "abcdefg");
    EXPECT_STREQ((TString("x") + TString()).CStr(), "x");
    EXPECT_STREQ((TString() + 'y').CStr(), "y");
    EXPECT_STREQ(("pre" + TString("fix")).CStr(), "prefix");
    TString empty;
    empty += TString();
    EXPECT_STREQ(empty.CStr(), "");
    EXPECT_EQ(TString("abc").CharAt(2), 'c');
    // Positions at the end or before the start read as 0 instead of touching memory outside the
    // text.
    EXPECT_EQ(TString("abc").CharAt(3), 0);
    EXPECT_EQ(TString("abc").CharAt(-1), 0);
    EXPECT_EQ(TString().Length(), 0);
    EXPECT_STREQ(TString().CStr(), "");
    TString assigned;
    assigned.Assign("hello", 4);
    EXPECT_STREQ(assigned.CStr(), "hell");
}

TEST(StringFormat, ShortAndLongTextsAreComplete)
{
    // 4095 to 4097 lie around the point where text and NUL just fill, or just miss, a buffer of
    // 4096 bytes; 10000 is far beyond it.
    for (int length : {0, 1, 4095, 4096, 4097, 10000}) {
        std::string text(size_t(length), 'a');
        if (length > 0)
            text.back() = 'z';
        TString s = TString::Format("%s", text.c_str());
        EXPECT_EQ(s.Length(), length);
        EXPECT_EQ(s.Capacity(), length + 1);
        EXPECT_EQ(std::string(s.CStr()), text);
    }
    std::string big(5000, 'q');
    TString mixed = TString::Format("%s|%d|%s", big.c_str(), -42, "end");
    EXPECT_EQ(std::string(mixed.CStr()), big + "|-42|end");

    TString set("old");
    set.SetFormatted("%x:tex:r", 255);
    EXPECT_STREQ(set.CStr(), "ff:tex:r");
}

TEST(StringNumbers, DecimalParsingOnly)
{
    struct IntCase {
        const char* text;
        int value;
    };
    // Parsing skips leading white space, takes one sign and stops at the first byte that is no
    // digit, so "0x10" is 0 and not 16. Values outside the range of int are held at INT_MAX or
    // INT_MIN instead of wrapping.
    const IntCase ints[] = {
        {"42", 42},
        {"  -17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"0x10", 0},
        {"", 0},
        {"abc", 0},
        {"\t\n 5", 5},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(TString(c.text).ToInt(), c.value) << c.text;
    EXPECT_EQ(TString().ToInt(), 0);

    struct FloatCase {
        const char* text;
        float value;
    };
    // An exponent without digits is ignored ("3e" is 3), and digits may be missing on one side of
    // the point but not on both. "inf", "nan" and hexadecimal forms, which the C library's strtof
    // accepts, must give 0 here.
    const FloatCase floats[] = {
        {"1.5", 1.5f}, {" -2.25e2", -225.0f}, {".5", 0.5f},    {"5.", 5.0f}, {"3e", 3.0f}, {"1e+1x", 10.0f},
        {"inf", 0.0f}, {"nan", 0.0f},         {"0x1p3", 0.0f}, {".", 0.0f},  {"-", 0.0f},  {"0.1", 0.1f},
    };
    for (const FloatCase& c : floats)
        EXPECT_FLOAT_EQ(TString(c.text).ToFloat(), c.value) << c.text;
    EXPECT_EQ(TString().ToFloat(), 0.0f);
}

}  // namespace
