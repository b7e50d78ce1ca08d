#pragma once
// The desktop clipboard through SDL2, which carries UTF-8 text only: CF_TEXT
// and CF_UNICODETEXT are both that text (the latter converted to and from
// UTF-16); other formats are never available.

#include "host/window/Clipboard.h"

class TClipboardSdl : public IClipboard {
public:
    bool Open() override;
    void Close() override { mOpen = false; }
    bool Empty() override;
    bool SetData(uint32_t format, const std::string& bytes) override;
    bool IsFormatAvailable(uint32_t format) override;
    std::optional<std::string> GetData(uint32_t format) override;

private:
    bool mOpen = false;
};
