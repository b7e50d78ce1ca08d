/*
 * Joins the names from left to right, picking each separator by whether the name after it is the
 * last.
 */
#include "game/scenes/WordList.h"

#include "game/shell/LabelText.h"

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
