#pragma once

// The XML reader's source of bytes: a buffer of known length. Bytes come back
// as 0..255, so a byte 0xFF is data and only -1 means the end.
class TGetCharString {
public:
    TGetCharString(const char* text, int length) : mText(text), mLength(length < 0 ? 0 : length) {}

    int Get() { return mPosition < mLength ? static_cast<unsigned char>(mText[mPosition++]) : -1; }
    // Steps back one byte; gives that byte, or -1 at the start.
    int Unget() { return mPosition > 0 ? static_cast<unsigned char>(mText[--mPosition]) : -1; }
    void Rewind() { mPosition = 0; }

private:
    const char* mText;
    int mLength;
    int mPosition = 0;
};
