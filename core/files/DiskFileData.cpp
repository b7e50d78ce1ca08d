/*
 * Passes reads, writes and seeks to a stream opened through HostFiles(), with fixed answers while
 * no stream is open. Beside the stream it keeps the last byte read, which is what lets Unget put
 * one byte back.
 */
#include "core/files/DiskFileData.h"

#include "core/files/FileSystem.h"
#include "host/system/FileSystem.h"

namespace {

const char* StdioMode(int mode)
{
    switch (mode) {
    case kReadBinary:
        return "rb";
    case kWriteBinary:
        return "wb";
    case kWriteText:
        return "wt";
    case kAppendBinary:
        return "ab";
    case kAppendText:
        return "at";
    default:
        return "rt";
    }
}

}  // namespace

TDiskFileData::TDiskFileData() = default;

TDiskFileData::~TDiskFileData() { Close(); }

bool TDiskFileData::Open(TString path, int mode)
{
    Close();
    if (path.Length() == 0)
        return false;
    mStream = HostFiles().Open(path.CStr(), StdioMode(mode));
    return mStream != nullptr;
}

int TDiskFileData::Close()
{
    if (!mStream)
        return 0;
    const bool closed = mStream->Close();
    mStream.reset();
    // A byte remembered from the old file must not be put back into the next one opened on this
    // object.
    mLastByte = -1;
    return closed ? 0 : -1;
}

void TDiskFileData::Unget()
{
    if (!mStream)
        return;
    if (mLastByte >= 0)
        mStream->UngetC(mLastByte);
    // One byte at most can be put back per read: a second Unget in a row finds -1 and does
    // nothing.
    mLastByte = -1;
}

void TDiskFileData::Seek(int32_t offset, int origin)
{
    if (!mStream)
        return;
    const ESeekOrigin from = origin == kSeekCurrent ? FILE_CURRENT : origin == kSeekEnd ? FILE_END : FILE_BEGIN;
    mStream->Seek(offset, from);
}

uint32_t TDiskFileData::Length() { return mStream ? static_cast<uint32_t>(mStream->Length()) : 0; }

uint32_t TDiskFileData::Tell() { return mStream ? static_cast<uint32_t>(mStream->Tell()) : 0; }

uint32_t TDiskFileData::Read(void* buffer, uint32_t count)
{
    if (!mStream || !buffer || count == 0)
        return 0;
    const size_t got = mStream->Read(buffer, count);
    // A read that gets nothing keeps the earlier byte, so Unget can still put it back after a
    // failed read.
    if (got > 0)
        mLastByte = static_cast<const unsigned char*>(buffer)[got - 1];
    return static_cast<uint32_t>(got);
}

uint32_t TDiskFileData::Write(const void* buffer, uint32_t count)
{
    if (!mStream || !buffer || count == 0)
        return 0;
    return static_cast<uint32_t>(mStream->Write(buffer, count));
}

bool TDiskFileData::IsEof() { return mStream ? mStream->Eof() : true; }
