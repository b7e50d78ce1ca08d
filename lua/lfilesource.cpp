/*
 * Reads files through stdio and keeps track of which file source is in force. luaL_getfilesource
 * hands out that source, its open returns a file object, and the object closes its FILE when it is
 * destroyed. Text mode folds CR LF to LF while reading. The current source is a plain global
 * shared by all callers.
 */
#include "lua/lfilesource.h"

#include <stdio.h>
#include <string.h>

namespace {

class StdioFile : public luaL_File {
public:
    StdioFile(FILE* f, bool text) : f_(f), text_(text) {}
    ~StdioFile() override { fclose(f_); }

    size_t read(char* buf, size_t n) override
    {
        if (!text_)
            return fread(buf, 1, n, f_);
        // Text mode: a CR directly before LF is dropped; a CR at the end of one
        // read is held back until the next byte shows what follows it.
        size_t out = 0;
        while (out < n) {
            int c = getc(f_);
            if (c == EOF) {
                if (heldCR_) {
                    buf[out++] = '\r';
                    heldCR_ = false;
                }
                break;
            }
            if (heldCR_) {
                heldCR_ = false;
                if (c != '\n') {
                    buf[out++] = '\r';
                    if (out == n) {
                        // The CR took the last free place, so c goes back to the stream for the
                        // next call. With n = 1, "\rX" gives "\r" first and then "X".
                        ungetc(c, f_);
                        break;
                    }
                }
            }
            if (c == '\r') {
                // A held CR takes no place in buf, so out is still below n and the loop goes on to
                // the byte after it.
                heldCR_ = true;
                continue;
            }
            buf[out++] = (char)c;
        }
        return out;
    }

    bool failed() const override { return ferror(f_) != 0; }

private:
    FILE* f_;
    bool text_;
    bool heldCR_ = false;
};

class StdioSource : public luaL_FileSource {
public:
    std::unique_ptr<luaL_File> open(const char* name, bool text) override
    {
        // Binary mode in both cases, since read does the CR LF conversion itself.
        FILE* f = fopen(name, "rb");
        if (!f)
            return nullptr;
        return std::make_unique<StdioFile>(f, text);
    }
};

StdioSource defaultSource;
luaL_FileSource* current = &defaultSource;

}  // namespace

void luaL_setfilesource(luaL_FileSource* source) { current = source ? source : &defaultSource; }

luaL_FileSource& luaL_getfilesource() { return *current; }
