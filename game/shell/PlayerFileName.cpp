#include "game/shell/PlayerFileName.h"

TString PlayerFileName(const TString& playerName, uint32_t timer)
{
    TString name;
    for (int i = 0; i < playerName.Length(); ++i) {
        const auto byte = static_cast<unsigned char>(playerName.CharAt(i));
        if (byte == '.' && i + 1 < playerName.Length() && playerName.CharAt(i + 1) == '.') {
            name += '_';
            ++i;
        } else if (byte == '/' || byte == '\\' || byte == ':' || byte < 32 || byte == 127) {
            name += '_';
        } else {
            name += static_cast<char>(byte);
        }
    }
    return name + TString::Format("_%d", static_cast<int32_t>(timer));
}
