/*
 * Writes the field as script text, with a leading comma because it follows other fields.
 */
#include "game/scenario/ReadMark.h"

#include "core/script/ScriptQuote.h"

TString ReadMarkText(const char* key, const TString& value)
{
    return ", read={" + QuoteScriptString(key) + ", " + QuoteScriptString(value) + "}";
}
