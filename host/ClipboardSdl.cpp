/*
 * Serves Windows-style clipboard calls from SDL's clipboard, which holds UTF-8 text. CF_TEXT bytes
 * pass through unconverted, while CF_UNICODETEXT is converted to and from UTF-16 bytes on the way.
 * Emptying, setting and getting need a successful Open first; asking for a format needs only SDL's
 * video.
 */
#include "host/ClipboardSdl.h"

#include "host/WinConstants.h"
#include "host/WindowText.h"

#include <SDL.h>

namespace {

// CF_UNICODETEXT holds little-endian UTF-16 units with a terminating zero.
std::string Utf16BytesToUtf8(const std::string& bytes)
{
    std::vector<uint16_t> units;
    // Units are put together byte by byte, so the host's byte order does not matter: 41 00 gives
    // 0x0041. An odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint16_t u = static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (u == 0)
            break;
        units.push_back(u);
    }
    return WindowUtf16ToUtf8(units);
}

std::string Utf8ToUtf16Bytes(const std::string& text)
{
    std::string out;
    std::vector<uint16_t> units = WindowUtf8ToUtf16(text);
    units.push_back(0);
    for (uint16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

}  // namespace

bool TClipboardSdl::Open()
{
    if (mOpen || !SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    mOpen = true;
    return true;
}

bool TClipboardSdl::Empty()
{
    return mOpen && SDL_SetClipboardText("") == 0;
}

bool TClipboardSdl::SetData(uint32_t format, const std::string& bytes)
{
    if (!mOpen)
        return false;
    if (format == CF_TEXT)
        return SDL_SetClipboardText(bytes.c_str()) == 0;
    if (format == CF_UNICODETEXT)
        return SDL_SetClipboardText(Utf16BytesToUtf8(bytes).c_str()) == 0;
    return false;
}

bool TClipboardSdl::IsFormatAvailable(uint32_t format)
{
    return (format == CF_TEXT || format == CF_UNICODETEXT) && SDL_WasInit(SDL_INIT_VIDEO) &&
           SDL_HasClipboardText();
}

std::optional<std::string> TClipboardSdl::GetData(uint32_t format)
{
    if (!mOpen || !IsFormatAvailable(format))
        return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::nullopt;
    // SDL allocated the text, so it is copied first and then given back through SDL_free.
    std::string utf8 = text;
    SDL_free(text);
    return format == CF_TEXT ? utf8 : Utf8ToUtf16Bytes(utf8);
}
