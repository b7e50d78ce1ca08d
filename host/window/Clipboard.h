#pragma once
// The clipboard as the platform code uses it: open, empty, put and take data
// by format (CF_TEXT bytes, CF_UNICODETEXT as UTF-16 code units in little-
// endian bytes, others opaque), each with the failures the code handles.

#include <cstdint>
#include <optional>
#include <string>

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool Empty() = 0;
    virtual bool SetData(uint32_t format, const std::string& bytes) = 0;
    virtual bool IsFormatAvailable(uint32_t format) = 0;
    virtual std::optional<std::string> GetData(uint32_t format) = 0;
};
