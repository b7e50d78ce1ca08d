#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>

// The record behind one or more TStrings. Copies of a string share it and
// count it; a change first gives the changing string a record of its own.
// The count is atomic so that strings may be copied and released on worker
// threads; a change to one string object from two threads still needs a lock.
struct TStringData {
    char* buffer = nullptr;  // the text and its NUL, `capacity` bytes
    std::atomic<int32_t> references{1};
    int32_t capacity = 0;
    // Bytes before the first NUL, kept by every change, so that measuring
    // and appending do not scan the text.
    int32_t length = 0;
};

// The framework's text string: UTF-8 bytes up to the first NUL, held through a
// shared, copy-on-write record. A null record and a record holding "" are both
// the empty string. Indexes and counts are byte positions.
class TString {
public:
    // Bits of the `flags` argument of the searches and of Replace.
    enum SearchFlags {
        IgnoreCase = 1,      // ASCII letters compare upper-cased
        AllOccurrences = 2,  // Replace: every occurrence, not only the first
        Backwards = 4,       // search from the end; `start` then counts from the end
    };

    TString() = default;
    TString(const char* text);  // NOLINT: implicit on purpose, strings are built from literals everywhere
    TString(const char* bytes, int count);
    TString(const TString& other);
    TString(TString&& other) noexcept;
    ~TString();

    TString& operator=(const TString& other);
    TString& operator=(TString&& other) noexcept;
    TString& operator=(const char* text);
    void Assign(const char* bytes, int count);

    int Length() const;
    const char* CStr() const;      // "" when empty; valid until this string changes
    char CharAt(int index) const;  // 0 at or past the end
    int ToInt() const;             // decimal, like atoi; 0 when empty
    float ToFloat() const;         // decimal, like atof; 0 when empty

    // Three-way comparison through the collation module when it is present,
    // else byte order; the empty string sorts first. Result in -128..127.
    int Compare(const TString& other) const;

    int FindChar(char c, int flags = 0, int start = 0) const;
    int Find(TString pattern, int flags = 0, int start = 0) const;
    int FindFirstNotOf(TString set, int start = 0) const;
    TString Substring(int start, int count = -1) const;

    TString& operator+=(const TString& other);
    TString& operator+=(char c);
    void Append(const char* bytes, int count);
    TString& Replace(TString find, TString with, int flags = 0, int start = 0);
    void Erase(int pos, int count = -1);
    void MakeLower();
    void Reserve(int capacity);
    // Copies `count` bytes to `pos` (-1: the current end), growing the record by
    // doubling; puts a NUL behind them when `terminate` is set. Returns
    // pos + count, the position for the next write (-1 for bad arguments).
    int WriteAt(int pos, const void* bytes, int count, bool terminate);

    static TString FormatV(const char* format, va_list args);
    static TString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    void SetFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The UTF-8 form of one code point; empty for U+FFFE, U+FEFF, U+FFFF and
    // anything above U+10FFFF.
    static TString FromCodePoint(uint32_t codePoint);

    // Size of the record's buffer, 0 without a record. For tests and tuning.
    int Capacity() const;

private:
    static TStringData* NewRecord(int capacity);
    // An empty string with a zero-filled record of that capacity.
    static TString WithCapacity(int capacity);
    void Release();
    void MakeUnique();
    // `bytes` must not lie in this string's record.
    void AppendBytes(const char* bytes, int count);

    TStringData* mData = nullptr;

    friend TString operator+(const TString& a, const TString& b);
    friend TString operator+(const TString& a, char c);
};

TString operator+(const TString& a, const TString& b);
TString operator+(const TString& a, char c);

inline bool operator==(const TString& a, const TString& b) { return a.Compare(b) == 0; }
inline bool operator!=(const TString& a, const TString& b) { return a.Compare(b) != 0; }
// The order of every map keyed by TString.
inline bool operator<(const TString& a, const TString& b) { return a.Compare(b) < 0; }
