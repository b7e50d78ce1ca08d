#pragma once
// Reads a fuzz input as a stream of choices: past its end every read is 0, so
// a harness never runs off the input and short inputs still make whole runs.
// Also writes script values from the input, for harnesses that build script
// text that always compiles, so that their runs reach the reader under test
// rather than the compiler.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class TFuzzReader {
public:
    TFuzzReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool AtEnd() const { return mAt >= mSize; }
    uint8_t Byte() { return mAt < mSize ? mData[mAt++] : 0; }
    uint32_t Word()
    {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | Byte();
        return word;
    }
    // Mostly small whole numbers, which reach members and indices; else any
    // bit pattern.
    float Float()
    {
        uint8_t tag = Byte();
        if (tag & 1)
            return float(int8_t(Byte()));
        uint32_t bits = Word();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    template <size_t N> const char* Pick(const char* const (&choices)[N]) { return choices[Byte() % N]; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
};

// A string literal of up to 15 input bytes, every byte escaped.
inline void WriteScriptString(TFuzzReader& in, std::string& text)
{
    text += '"';
    for (int n = in.Byte() % 16; n > 0; --n)
        text += "\\" + std::to_string(in.Byte());
    text += '"';
}

// A small number, a string literal, or one of the words that mean something
// to the reader under test.
template <size_t N> void WriteScriptValue(TFuzzReader& in, std::string& text, const char* const (&words)[N])
{
    const uint8_t kind = in.Byte();
    if (kind % 4 == 0)
        text += std::to_string(int(in.Byte()) - 128);
    else if (kind % 4 == 1)
        WriteScriptString(in, text);
    else
        text += words[kind / 4 % N];
}
