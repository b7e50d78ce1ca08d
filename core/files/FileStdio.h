#pragma once

#include <cstdint>

class TFile;

// A stdio-like face over heap file handles, for code written that way.
TFile* FileOpen(const char* name, int mode);  // null when opening fails
void FileClose(TFile* file);                  // also frees the handle; null is fine
void FileSeek(TFile* file, int32_t offset, int origin);
int32_t FileTell(TFile* file);
uint32_t FileRead(TFile* file, void* buffer, uint32_t count);
uint32_t FileWrite(TFile* file, const void* buffer, uint32_t count);
int FileEof(TFile* file);      // 1 at the end or without a file
int FileGetc(TFile* file);     // 0..255, -1 at the end
void FileUngetc(TFile* file);  // puts back the last byte read
int FileError(TFile* file);    // 1 when the handle holds no file
