#include "core/script/ScriptQuote.h"

TString QuoteScriptString(const TString& text, char quote)
{
    TString quoted;
    quoted += quote;
    // Room for the text as it mostly is, with its quotes: a long name is
    // quoted without growing the result many times.
    quoted.Reserve(text.Length() + 3);
    for (int i = 0; i < text.Length(); ++i) {
        const auto byte = static_cast<unsigned char>(text.CharAt(i));
        if (byte == static_cast<unsigned char>(quote) || byte == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(byte);
        } else if (byte < 32 || byte == 127) {
            // Three digits, so that a digit after it is not taken in.
            quoted += TString::Format("\\%03u", byte);
        } else {
            quoted += static_cast<char>(byte);
        }
    }
    quoted += quote;
    return quoted;
}
