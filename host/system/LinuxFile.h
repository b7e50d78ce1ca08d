#pragma once
#include <cstdio>

#include "host/system/FileSystem.h"

// An open stdio file. The stream itself is always binary; text mode is done
// here, the way the Windows run time does it.
class TLinuxFile : public IHostFile {
public:
    // Takes over the stream.
    TLinuxFile(FILE* file, bool text, bool writable);
    ~TLinuxFile() override;

    size_t Read(void* data, size_t size) override;
    size_t Write(const void* data, size_t size) override;
    bool Seek(int64_t offset, ESeekOrigin origin) override;
    int64_t Tell() override;
    int64_t Length() override;
    bool Eof() override;
    int GetC() override;
    int UngetC(int c) override;
    bool Flush() override;
    bool Sync() override;
    bool Close() override;

private:
    bool WriteRaw(const char* data, size_t size);

    FILE* mFile;
    const bool mText;
    const bool mWritable;
    bool mEof = false;
    int mPushback = -1;          // a character given back by UngetC
    int64_t mPushbackStart = 0;  // raw position of that character
    int mPushbackBytes = 0;      // and its raw size
    int mLastCharBytes = 0;      // raw bytes of the last character read (2 for CR LF)
};
