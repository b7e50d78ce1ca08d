#include "game/scenes/WordList.h"

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"

TString LabelText(const char* label)
{
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label) : TString();
}

TString ListInWords(std::span<const TString> names)
{
    TString sentence;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            sentence += i + 1 == names.size() ? " " + LabelText("list_and") + " " : TString(", ");
        sentence += names[i];
    }
    return sentence;
}
