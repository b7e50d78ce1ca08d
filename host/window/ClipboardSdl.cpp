/*
 * Carries text between the caller's formats and SDL's single UTF-8 text. Open takes no lock and
 * only sets a flag, and emptying, putting and taking all need that flag, so each follows a
 * successful Open.
 */
#include "host/window/ClipboardSdl.h"

#include "host/window/WinConstants.h"
#include "host/window/WindowText.h"

#include <SDL.h>

bool TClipboardSdl::Open()
{
    if (mOpen || !SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    mOpen = true;
    return true;
}

bool TClipboardSdl::Empty() { return mOpen && SDL_SetClipboardText("") == 0; }

bool TClipboardSdl::SetData(uint32_t format, const std::string& bytes)
{
    if (!mOpen)
        return false;
    // SDL reads up to the first NUL, so a terminator in the bytes, and whatever follows it, stays
    // behind.
    if (format == CF_TEXT)
        return SDL_SetClipboardText(bytes.c_str()) == 0;
    if (format == CF_UNICODETEXT)
        return SDL_SetClipboardText(WindowUnicodeTextToUtf8(bytes).c_str()) == 0;
    return false;
}

bool TClipboardSdl::IsFormatAvailable(uint32_t format)
{
    return (format == CF_TEXT || format == CF_UNICODETEXT) && SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText();
}

std::optional<std::string> TClipboardSdl::GetData(uint32_t format)
{
    if (!mOpen || !IsFormatAvailable(format))
        return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::nullopt;
    // SDL's buffer belongs to the caller and is freed with SDL_free, so the text is copied first.
    std::string utf8 = text;
    SDL_free(text);
    return format == CF_TEXT ? utf8 : WindowUtf8ToUnicodeText(utf8);
}
