/*
 * Builds screen-swapping script calls, with an id turned into its script through the screen table.
 */
#include "game/shell/ScreenSwapText.h"

#include "core/script/ScriptQuote.h"
#include "game/shell/ScreenTable.h"

TString SwapToModalText(const TString& script, char quote)
{
    return "SwapToModal(" + QuoteScriptString(script, quote) + ")";
}

TString SwapToScreenText(int32_t screenId)
{
    const TString script = ScreenScript(screenId);
    // Without this test an empty script would still yield a call.
    return script.Length() == 0 ? TString() : SwapToModalText(script, '\'');
}
