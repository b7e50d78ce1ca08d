/*
 * Wraps a binary stdio stream and translates text mode itself: CR LF is read as one newline, and a
 * newline is written as CR LF. A character given back is held in this object and not in the
 * stream, so reading, Tell and Seek all have to allow for it. Offsets count raw file bytes, so in
 * text mode they can advance faster than the characters read.
 */
#include "host/system/LinuxFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

TLinuxFile::TLinuxFile(FILE* file, bool text, bool writable) : mFile(file), mText(text), mWritable(writable) {}

TLinuxFile::~TLinuxFile() { Close(); }

int TLinuxFile::GetC()
{
    if (!mFile)
        return -1;
    if (mPushback >= 0) {
        int c = mPushback;
        mPushback = -1;
        // The character keeps its raw size, so that giving it back once more
        // returns to the same place.
        mLastCharBytes = mPushbackBytes;
        return c;
    }
    int c = getc_unlocked(mFile);
    if (c == EOF) {
        mEof = true;
        mLastCharBytes = 0;
        return -1;
    }
    mLastCharBytes = 1;
    if (mText && c == '\r') {
        int next = getc_unlocked(mFile);
        if (next == '\n') {
            mLastCharBytes = 2;
            return '\n';
        }
        // A CR without LF is plain data. The byte read ahead goes back to the stream, so the next
        // read gets it and ftello counts the CR alone.
        if (next != EOF)
            ungetc(next, mFile);
    }
    return c;
}

size_t TLinuxFile::Read(void* data, size_t size)
{
    if (!mFile)
        return 0;
    auto* out = static_cast<unsigned char*>(data);
    size_t done = 0;
    if (!mText) {
        if (size > 0 && mPushback >= 0) {
            out[done++] = static_cast<unsigned char>(mPushback);
            mPushback = -1;
        }
        done += fread(out + done, 1, size - done, mFile);
        // A short read can also come from an error, so the end is noted only when the stream
        // itself reports it.
        if (done < size && feof(mFile))
            mEof = true;
        mLastCharBytes = done > 0 ? 1 : 0;
        return done;
    }
    while (done < size) {
        int c = GetC();
        if (c < 0)
            break;
        out[done++] = static_cast<unsigned char>(c);
    }
    return done;
}

int TLinuxFile::UngetC(int c)
{
    // There is room for one character; a second one is refused until the first has been read or
    // dropped by Seek.
    if (!mFile || c < 0 || mPushback >= 0)
        return -1;
    int64_t position = ftello(mFile);
    if (position < 0)
        return -1;
    // The stream does not move; only the reported position does. After a CR LF at offsets 10 and
    // 11 the stream stands at 12, so with a size of 2 Tell gives 10.
    mPushbackStart = position - mLastCharBytes;
    mPushbackBytes = mLastCharBytes;
    mPushback = c & 0xFF;
    mLastCharBytes = 0;
    mEof = false;
    return mPushback;
}

bool TLinuxFile::Eof() { return mEof && mPushback < 0; }

bool TLinuxFile::WriteRaw(const char* data, size_t size) { return fwrite(data, 1, size, mFile) == size; }

size_t TLinuxFile::Write(const void* data, size_t size)
{
    if (!mFile || !mWritable) {
        errno = EBADF;
        return 0;
    }
    const char* in = static_cast<const char*>(data);
    if (!mText)
        return fwrite(in, 1, size, mFile);

    // The result counts the caller's bytes, not the raw ones: for "a", newline, "b" it is 3,
    // though 4 bytes go to the stream.
    size_t done = 0;
    while (done < size) {
        const void* newline = memchr(in + done, '\n', size - done);
        size_t run = newline ? static_cast<const char*>(newline) - (in + done) : size - done;
        size_t written = fwrite(in + done, 1, run, mFile);
        done += written;
        if (written < run)
            return done;
        if (!newline)
            break;
        if (!WriteRaw("\r\n", 2))
            return done;
        ++done;
    }
    return done;
}

bool TLinuxFile::Seek(int64_t offset, ESeekOrigin origin)
{
    if (!mFile)
        return false;
    int64_t target;
    switch (origin) {
    case FILE_BEGIN:
        target = offset;
        break;
    case FILE_CURRENT:
        // Tell allows for a held character, so the offset counts from the position the caller
        // sees.
        target = Tell() + offset;
        break;
    case FILE_END:
        target = Length() + offset;
        break;
    default:
        errno = EINVAL;
        return false;
    }
    if (target < 0) {
        errno = EINVAL;
        return false;
    }
    if (fseeko(mFile, target, SEEK_SET) != 0)
        return false;
    // The held character and the end mark are dropped only after the move has worked; a failed
    // seek leaves them as they were.
    mPushback = -1;
    mLastCharBytes = 0;
    mEof = false;
    return true;
}

int64_t TLinuxFile::Tell()
{
    if (!mFile)
        return -1;
    if (mPushback >= 0)
        return mPushbackStart;
    return ftello(mFile);
}

int64_t TLinuxFile::Length()
{
    if (!mFile)
        return -1;
    // fstat sees only what has reached the file, so buffered output is passed on first.
    if (mWritable)
        fflush(mFile);
    struct stat info;
    if (fstat(fileno(mFile), &info) != 0)
        return -1;
    return info.st_size;
}

bool TLinuxFile::Flush() { return mFile && (!mWritable || fflush(mFile) == 0); }

bool TLinuxFile::Sync() { return Flush() && (!mWritable || fsync(fileno(mFile)) == 0); }

bool TLinuxFile::Close()
{
    if (!mFile)
        return true;
    bool ok = fclose(mFile) == 0;
    // The stream is gone even when fclose fails. With the pointer cleared, a second Close, such as
    // the destructor's, does nothing and returns true.
    mFile = nullptr;
    return ok;
}
