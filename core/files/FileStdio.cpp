/*
 * Wraps heap-made TFile objects in free functions that accept a null handle, answering with 0, -1
 * or an end or error flag where they return a value. A handle from FileOpen belongs to the caller
 * until FileClose deletes it.
 */
#include "core/files/FileStdio.h"

#include "core/files/File.h"

TFile* FileOpen(const char* name, int mode)
{
    if (!name)
        return nullptr;
    TFile* file = new TFile();
    if (!file->Open(name, mode)) {
        delete file;
        return nullptr;
    }
    return file;
}

void FileClose(TFile* file) { delete file; }

void FileSeek(TFile* file, int32_t offset, int origin)
{
    if (file)
        file->Seek(offset, origin);
}

int32_t FileTell(TFile* file) { return file ? file->Tell() : -1; }

uint32_t FileRead(TFile* file, void* buffer, uint32_t count) { return file ? file->Read(buffer, count) : 0; }

uint32_t FileWrite(TFile* file, const void* buffer, uint32_t count) { return file ? file->Write(buffer, count) : 0; }

int FileEof(TFile* file) { return !file || file->IsEof() ? 1 : 0; }

int FileGetc(TFile* file)
{
    if (!file || file->IsEof())
        return -1;
    // Unsigned, so that byte 0xFF comes back as 255 and not as the -1 that marks the end.
    unsigned char byte = 0;
    return file->Read(&byte, 1) == 1 ? byte : -1;
}

void FileUngetc(TFile* file)
{
    if (file)
        file->Unget();
}

int FileError(TFile* file) { return !file || !file->IsOpen() ? 1 : 0; }
