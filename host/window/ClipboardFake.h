#pragma once
// A clipboard held in memory: any formats, and an open that can be made to fail.

#include "host/window/Clipboard.h"

#include <map>

class TClipboardFake : public IClipboard {
public:
    std::map<uint32_t, std::string> formats;
    bool openFails = false;
    bool isOpen = false;

    bool Open() override;
    void Close() override { isOpen = false; }
    bool Empty() override;
    bool SetData(uint32_t format, const std::string& bytes) override;
    bool IsFormatAvailable(uint32_t format) override { return formats.count(format) != 0; }
    std::optional<std::string> GetData(uint32_t format) override;
};
