/*
 * Looks the label up through the platform on every call, so a call made before the platform exists
 * gives an empty text too.
 */
#include "game/shell/LabelText.h"

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"

TString LabelText(const TString& label)
{
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label) : TString();
}
