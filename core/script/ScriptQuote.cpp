#include "core/script/ScriptQuote.h"

TString QuoteScriptString(const TString& text)
{
    TString quoted("\"");
    // Room for the text as it mostly is, with its quotes: a long name is
    // quoted without growing the result many times.
    quoted.Reserve(text.Length() + 3);
    for (const char* p = text.CStr(); *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(byte);
        } else if (byte < 32 || byte == 127) {
            // Three digits, so that a digit after it is not taken in.
            quoted += TString::Format("\\%03u", byte);
        } else {
            quoted += static_cast<char>(byte);
        }
    }
    quoted += '"';
    return quoted;
}
