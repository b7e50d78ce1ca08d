/*
 * Text lives in counted records that are zero-filled when made, so copying code can leave the
 * final NUL to the fresh buffer. Methods that edit text in place call MakeUnique first, grow
 * through Reserve if the result does not fit, change the bytes and then set the length again. Both
 * MakeUnique and Reserve can swap mData, so lengths, capacities and pointers into the buffer must
 * be taken after them. Reading methods accept a null record as length 0. Formatting builds a
 * complete new string before it is assigned to anything.
 */
#include "core/base/String.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/Collation.h"
#include "core/base/Utf.h"

namespace {

constexpr int kMinCapacity = 16;
constexpr int kStackFormatSize = 4096;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes a long long so that a caller can add room for the NUL to a large length before the limit
// is applied. Small requests get 16 bytes, which leaves short strings some space to grow.
int ClampedCapacity(long long wanted) { return int(std::clamp<long long>(wanted, kMinCapacity, INT_MAX)); }

// Bytes before the first NUL among the first `count`.
int LengthUpToNul(const char* bytes, int count)
{
    const void* nul = std::memchr(bytes, 0, size_t(count));
    return nul ? int(static_cast<const char*>(nul) - bytes) : count;
}

}  // namespace

TStringData* TString::NewRecord(int capacity)
{
    auto* data = new TStringData;
    // The trailing parentheses zero the whole buffer. The constructors, Substring, operator+ and
    // Reserve copy only the text and depend on this for its terminator.
    data->buffer = new char[capacity]();
    data->capacity = capacity;
    return data;
}

TString TString::WithCapacity(int capacity)
{
    TString result;
    result.mData = NewRecord(capacity);
    return result;
}

TString::TString(const char* text)
{
    // A null pointer gives a real record holding "", unlike the default constructor, which leaves
    // mData null.
    if (!text) {
        mData = NewRecord(kMinCapacity);
        return;
    }
    size_t length = std::strlen(text);
    mData = NewRecord(int(length + 1));
    std::memcpy(mData->buffer, text, length);
    mData->length = int(length);
}

TString::TString(const char* bytes, int count)
{
    if (!bytes || count < 0)
        count = 0;
    mData = NewRecord(ClampedCapacity(count + 1LL));
    if (count > 0) {
        std::memcpy(mData->buffer, bytes, size_t(count));
        // The length stops at the first NUL even though all the bytes were copied: the five bytes
        // "ab", NUL, "cd" give length 2.
        mData->length = LengthUpToNul(bytes, count);
    }
}

TString::TString(const TString& other) : mData(other.mData)
{
    // Relaxed order is enough here, since the source string already holds a reference and the
    // record cannot be freed during the copy.
    if (mData)
        mData->references.fetch_add(1, std::memory_order_relaxed);
}

TString::TString(TString&& other) noexcept : mData(other.mData) { other.mData = nullptr; }

TString::~TString() { Release(); }

void TString::Release()
{
    if (!mData)
        return;
    // The thread that drops the last reference frees the record. Acquire-release order makes the
    // other holders' earlier accesses complete before the delete.
    if (mData->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete[] mData->buffer;
        delete mData;
    }
    mData = nullptr;
}

TString& TString::operator=(const TString& other)
{
    // Covers self-assignment as well as two strings that already share a record; the count is
    // right as it stands.
    if (other.mData == mData)
        return *this;
    if (other.mData)
        other.mData->references.fetch_add(1, std::memory_order_relaxed);
    Release();
    mData = other.mData;
    return *this;
}

TString& TString::operator=(TString&& other) noexcept
{
    if (this != &other) {
        Release();
        mData = other.mData;
        other.mData = nullptr;
    }
    return *this;
}

TString& TString::operator=(const char* text) { return *this = TString(text); }

void TString::Assign(const char* bytes, int count) { *this = TString(bytes, count); }

// The text is copied out of the shared record into one of exactly its size.
void TString::MakeUnique()
{
    // A sole owner keeps its record and its spare capacity; a sharer loses the spare room. The
    // acquire load pairs with the decrement in Release, so a former holder has finished with the
    // buffer before it is edited. A null record stays null, and callers must still check for it.
    if (mData && mData->references.load(std::memory_order_acquire) > 1)
        *this = TString(CStr());
}

int TString::Length() const { return mData ? mData->length : 0; }

const char* TString::CStr() const { return mData ? mData->buffer : ""; }

int TString::Capacity() const { return mData ? mData->capacity : 0; }

// The bounds test also covers a null record, whose length is 0, so mData is not touched then.
char TString::CharAt(int index) const { return (index >= 0 && index < Length()) ? mData->buffer[index] : 0; }

// Decimal only, as the system's C library parsed: no hexadecimal, no "inf".
// Out-of-range values saturate instead of overflowing.
int TString::ToInt() const
{
    const char* p = CStr();
    while (IsSpace(*p))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long value = 0;
    // The cap is one above INT_MAX so that "-2147483648" still reaches INT_MIN after the sign is
    // applied. For "9999999999" the value stops at 2147483648, and the final clamp brings it to
    // 2147483647. Further digits cannot overflow the long long.
    for (; IsDigit(*p); ++p)
        value = std::min<long long>(value * 10 + (*p - '0'), INT_MAX + 1LL);
    if (negative)
        value = -value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float TString::ToFloat() const
{
    const char* p = CStr();
    while (IsSpace(*p))
        ++p;
    const char* start = p;
    if (*p == '-' || *p == '+')
        ++p;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while
    // "." or a lone sign gives 0.
    int digits = 0;
    for (; IsDigit(*p); ++p)
        ++digits;
    if (*p == '.')
        for (++p; IsDigit(*p); ++p)
            ++digits;
    if (digits == 0)
        return 0.0f;
    // The exponent joins the span only if a digit follows it; "2e" and "2e+" are read as 2.
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        if (*e == '-' || *e == '+')
            ++e;
        if (IsDigit(*e)) {
            while (IsDigit(*e))
                ++e;
            p = e;
        }
    }
    // strtod on exactly the decimal span gives the correctly rounded value.
    TString span(start, int(p - start));
    return float(std::strtod(span.CStr(), nullptr));
}

int TString::Compare(const TString& other) const
{
    if (mData == other.mData)
        return 0;
    // Both records cannot be null here, as equal pointers have already returned. Testing the first
    // byte makes a null record equal to one holding "".
    if (!mData)
        return other.mData->buffer[0] ? -1 : 0;
    if (!other.mData)
        return mData->buffer[0] ? 1 : 0;
    return int8_t(CollatedCompare(mData->buffer, other.mData->buffer));
}

int TString::FindChar(char c, int flags, int start) const
{
    int length = Length();
    if (length == 0 || start < 0 || start >= length)
        return -1;
    const char* text = mData->buffer;
    bool ignoreCase = flags & IgnoreCase;
    if (ignoreCase)
        c = UpperAscii(c);
    auto matches = [&](int i) { return (ignoreCase ? UpperAscii(text[i]) : text[i]) == c; };
    // Backwards, `start` is a distance from the last character: in a text of 5, start 1 begins at
    // index 3 and moves down.
    if (flags & Backwards) {
        for (int i = length - start - 1; i >= 0; --i)
            if (matches(i))
                return i;
    } else {
        for (int i = start; i < length; ++i)
            if (matches(i))
                return i;
    }
    return -1;
}

int TString::Find(TString pattern, int flags, int start) const
{
    int length = Length();
    if (length == 0 || start < 0 || start >= length)
        return -1;
    int patternLength = pattern.Length();
    // The last place where the whole pattern fits. It is negative for a pattern longer than the
    // text, and then neither loop runs. An empty pattern matches at once: at `start` going
    // forwards, at length - start going backwards.
    int last = length - patternLength;
    const char* text = mData->buffer;
    const char* wanted = pattern.CStr();
    bool ignoreCase = flags & IgnoreCase;
    auto matches = [&](int at) {
        for (int i = 0; i < patternLength; ++i) {
            char a = text[at + i], b = wanted[i];
            if (ignoreCase ? UpperAscii(a) != UpperAscii(b) : a != b)
                return false;
        }
        return true;
    };
    if (flags & Backwards) {
        for (int at = last - start; at >= 0; --at)
            if (matches(at))
                return at;
    } else {
        for (int at = start; at <= last; ++at)
            if (matches(at))
                return at;
    }
    return -1;
}

int TString::FindFirstNotOf(TString set, int start) const
{
    int length = Length();
    if (length == 0)
        return 0;
    const char* members = set.CStr();
    // A negative start counts as 0. If every byte is in the set, or the start is past the end, the
    // result is the length and not -1, so it can serve directly as a cut position: for "  ab" and
    // a set of one space it is 2.
    for (int i = std::max(start, 0); i < length; ++i)
        if (!std::strchr(members, mData->buffer[i]))
            return i;
    return length;
}

TString TString::Substring(int start, int count) const
{
    int length = Length();
    // The default count takes in the NUL as well, and the length is cut back below: "hello" from 2
    // gives count 4 but length 3.
    if (count == -1)
        count = length - start + 1;
    if (start < 0 || start >= length || count <= 0)
        return WithCapacity(kMinCapacity);
    // A count past the text is cut to what is there (and its NUL), so that an
    // unchecked count cannot ask for a huge record.
    count = std::min(count, length - start + 1);
    TString result = WithCapacity(ClampedCapacity(count + 1LL));
    result.mData->length = std::min(count, length - start);
    std::memcpy(result.mData->buffer, mData->buffer + start, size_t(result.mData->length));
    return result;
}

TString operator+(const TString& a, const TString& b)
{
    int lengthA = a.Length(), lengthB = b.Length();
    TString result = TString::WithCapacity(ClampedCapacity(lengthA + lengthB + 1LL));
    std::memcpy(result.mData->buffer, a.CStr(), size_t(lengthA));
    std::memcpy(result.mData->buffer + lengthA, b.CStr(), size_t(lengthB));
    result.mData->length = lengthA + lengthB;
    return result;
}

TString operator+(const TString& a, char c)
{
    int length = a.Length();
    TString result = TString::WithCapacity(ClampedCapacity(length + 2LL));
    std::memcpy(result.mData->buffer, a.CStr(), size_t(length));
    result.mData->buffer[length] = c;
    // Adding a NUL character leaves the length as it was, since the text ends at its first NUL.
    result.mData->length = c ? length + 1 : length;
    return result;
}

// A text built by many appends (a quoted name, a list) would otherwise be
// copied whole at each one: the record grows by doubling, so each byte is
// copied a bounded number of times.
void TString::AppendBytes(const char* bytes, int count)
{
    MakeUnique();
    int length = Length();
    long long needed = length + count + 1LL;
    if (needed > INT_MAX)
        return;
    // A growing record at least doubles: with capacity 16, a need of 17 gives 32, while a need of
    // 100 gives 100.
    if (!mData)
        Reserve(ClampedCapacity(needed));
    else if (mData->capacity < needed)
        Reserve(ClampedCapacity(std::max(needed, 2LL * mData->capacity)));
    std::memcpy(mData->buffer + length, bytes, size_t(count));
    mData->buffer[length + count] = 0;
    mData->length = length + count;
}

TString& TString::operator+=(const TString& other)
{
    TString keep(other);  // keeps the other's text alive when it is this string
    // When a string is appended to itself, `keep` makes the record shared, so MakeUnique moves
    // this string to a new one and the source bytes stay put.
    AppendBytes(keep.CStr(), keep.Length());
    return *this;
}

TString& TString::operator+=(char c)
{
    AppendBytes(&c, c ? 1 : 0);
    return *this;
}

// The temporary copies the bytes before this string changes, so they may lie in its own text. It
// also ends them at the first NUL.
void TString::Append(const char* bytes, int count) { *this += TString(bytes, count); }

TString& TString::Replace(TString find, TString with, int flags, int start)
{
    // `find` and `with` are held by value: if either is this very string, the record is shared,
    // and this call leaves them the old text while the edit goes on in a new one.
    MakeUnique();
    int findLength = find.Length(), withLength = with.Length();
    if (Length() == 0) {
        if (findLength == 0)
            *this = WithCapacity(ClampedCapacity(withLength));
        return *this;
    }
    // An empty search text would match at the same place forever.
    bool all = (flags & AllOccurrences) && findLength > 0;
    bool backwards = flags & Backwards;
    int delta = withLength - findLength;
    for (;;) {
        int pos = Find(find, flags, start);
        if (pos < 0)
            break;
        int length = Length();
        if (delta > 0 && length + delta + 1LL > mData->capacity)
            Reserve(ClampedCapacity(length + delta + 1LL));
        // Taken only after Reserve, which would leave an earlier pointer aimed at a freed buffer.
        char* at = mData->buffer + pos;
        // The tail moves together with its NUL. Replacing "-" by "::" in "a-b" moves two bytes,
        // "b" and the NUL, from index 2 to 3.
        if (delta != 0)
            std::memmove(at + withLength, at + findLength, size_t(length - pos - findLength + 1));
        std::memcpy(at, with.CStr(), size_t(withLength));
        mData->length = length + delta;
        if (!all)
            break;
        // In "abab" with "ab" to become "x", the first match is at 2 and the text is then "abx";
        // `start` becomes 1, and the next search begins at index 0. A match closer to the front
        // than the length of `find` leaves no room for another below it.
        if (backwards) {
            // Continue below the replaced text; `start` counts from the last
            // possible position of the changed text.
            if (pos < findLength)
                break;
            start = (length + delta - findLength) - (pos - findLength);
        } else {
            // Searching resumes behind the inserted text, so replacing "a" by "aa" ends.
            start = pos + withLength;
        }
    }
    return *this;
}

void TString::Erase(int pos, int count)
{
    MakeUnique();
    int length = Length();
    if (length == 0 || pos < 0 || pos >= length)
        return;
    // Comparing with the room left, not with pos + count, keeps a huge count from overflowing.
    // Negative counts other than -1 erase nothing.
    if (count == -1 || count > length - pos)
        count = length - pos;
    if (count <= 0)
        return;
    char* text = mData->buffer;
    if (pos + count == length)
        text[pos] = 0;
    else
        std::memmove(text + pos, text + pos + count, size_t(length - pos - count + 1));
    mData->length = length - count;
}

void TString::MakeLower()
{
    MakeUnique();
    if (!mData)
        return;
    // Bytes of multi-byte UTF-8 sequences lie outside A to Z and pass unchanged, so the length
    // holds.
    for (char* p = mData->buffer; *p; ++p)
        *p = LowerAscii(*p);
}

void TString::Reserve(int capacity)
{
    int length = Length();
    // Builds a new record even if the present one is large enough, and so can also shrink it,
    // though never below the text and its NUL. Pointers from an earlier CStr are no longer to be
    // used.
    TString grown = WithCapacity(ClampedCapacity(std::max<long long>(capacity, length + 1LL)));
    std::memcpy(grown.mData->buffer, CStr(), size_t(length));
    grown.mData->length = length;
    *this = std::move(grown);
}

int TString::WriteAt(int pos, const void* bytes, int count, bool terminate)
{
    if (pos < -1 || count < 0 || (count > 0 && !bytes))
        return -1;
    MakeUnique();
    if (pos == -1)
        pos = Length();
    long long needed = pos + count + 1LL;
    if (needed > INT_MAX)
        return -1;
    // The bytes may come from this string's own text: a grown string keeps its
    // old record alive until they are copied, and the copy may overlap.
    TString previous;
    if (!mData) {
        Reserve(int(needed));
    } else if (needed > mData->capacity) {
        // Doubles until the write fits: from capacity 16, a need of 41 gives 64.
        long long grown = std::max(mData->capacity, 1);
        while (grown < needed)
            grown *= 2;
        previous = *this;
        Reserve(int(std::min<long long>(grown, INT_MAX)));
    }
    int length = mData->length;
    if (count > 0)
        std::memmove(mData->buffer + pos, bytes, size_t(count));
    if (terminate)
        mData->buffer[pos + count] = 0;
    // Bytes written behind the text's NUL leave the text as it was; bytes that
    // reach it or pass it join the text up to the next NUL (the record's last
    // byte is always one).
    if (pos <= length) {
        // Writing "ab" at 1 in "hello" gives "hablo" and length 5 without `terminate`, but "hab"
        // and length 3 with it. A NUL among the written bytes also ends the text there. Both scans
        // start at `pos`, since the bytes before it did not change.
        const bool reachesEnd = terminate || pos + count >= length;
        mData->length = pos + (reachesEnd ? int(std::strlen(mData->buffer + pos))
                                          : LengthUpToNul(mData->buffer + pos, length - pos));
    }
    return pos + count;
}

TString TString::FormatV(const char* format, va_list args)
{
    va_list again;
    // The first vsnprintf uses up `args`; the second pass for long text needs its own copy.
    va_copy(again, args);
    char stackBuffer[kStackFormatSize];
    int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    TString result;
    if (length >= 0 && length < kStackFormatSize) {
        result = TString(stackBuffer);
    } else if (length >= kStackFormatSize && length < INT_MAX) {
        result.Reserve(length + 1);
        std::vsnprintf(result.mData->buffer, size_t(length) + 1, format, again);
        // A character argument of zero can put a NUL inside the output, so the returned length may
        // exceed the text's.
        result.mData->length = LengthUpToNul(result.mData->buffer, length);
    }
    // A negative length is an encoding error: there is no text to give.
    va_end(again);
    return result;
}

TString TString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    TString result = FormatV(format, args);
    va_end(args);
    return result;
}

void TString::SetFormatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    *this = FormatV(format, args);
    va_end(args);
}

TString TString::FromCodePoint(uint32_t codePoint)
{
    char bytes[4];
    int count = EncodeUtf8Char(codePoint, bytes);
    return count ? TString(bytes, count) : TString();
}
