/*
 * Keeps clipboard data in a map by format. Emptying, putting and taking work only between Open and
 * Close, while the map outlives Close, so a later Open finds what was put.
 */
#include "host/window/ClipboardFake.h"

bool TClipboardFake::Open()
{
    if (openFails || isOpen)
        return false;
    isOpen = true;
    return true;
}

bool TClipboardFake::Empty()
{
    if (!isOpen)
        return false;
    formats.clear();
    return true;
}

bool TClipboardFake::SetData(uint32_t format, const std::string& bytes)
{
    if (!isOpen)
        return false;
    formats[format] = bytes;
    return true;
}

std::optional<std::string> TClipboardFake::GetData(uint32_t format)
{
    auto it = formats.find(format);
    if (!isOpen || it == formats.end())
        return std::nullopt;
    return it->second;
}
