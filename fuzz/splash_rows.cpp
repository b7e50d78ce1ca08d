// The splash sequences' text parsers: a "SplashList" of any shape (values of
// any type, short rows, a claimed length far beyond its entries), each row's
// preload list split at commas and its text configuration read, and the
// input itself as a configuration and as a list with any separator byte.
#include <cstdint>
#include <memory>
#include <string>

#include "core/script/LuaTable.h"
#include "core/script/Script.h"
#include "game/menus/SplashEntry.h"
#include "game/menus/SplashText.h"
#include "game/menus/SplitString.h"

namespace {

// Values that mean something to the parsers.
const char* const kWords[] = {"''", "'photos&trailers'", "'a.swf'", "'scripts/a.lua, ,b.lua'", "',,,'",
                              "'ID=FLASH_,FADE=true,FADING_FRAMES=0,SHOW_TIME=99999999999'",
                              "'TxtPosX=x TxtPosY=1'", "'IS_CONTINUE=TRUE'", "1e300", "-1", "{}", "nil", "true"};

std::string WriteList(const uint8_t* data, size_t size)
{
    std::string text = "list = {";
    for (size_t at = 0; at < size; ++at) {
        const uint8_t byte = data[at];
        if (byte < 0x80) {
            // A string of the following bytes, each escaped.
            text += '"';
            for (size_t n = byte % 24; n > 0 && at + 1 < size; --n)
                text += "\\" + std::to_string(data[++at]);
            text += '"';
        } else if (byte < 0xF0) {
            text += kWords[byte % (sizeof(kWords) / sizeof(kWords[0]))];
        } else {
            text += "n = " + std::to_string(int64_t(byte) * 10000000);
        }
        text += ", ";
    }
    return text + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TScript* script = new TScript();
    if (size == 0)
        return 0;
    const TString text(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    SplitString(text, static_cast<char>(data[0]));
    {
        CSplashText subtitles;
        subtitles.ParseTextConfig(text);
    }
    script->DoLuaString(TString(WriteList(data, size).c_str()));
    {
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script->GetState()));
        std::unique_ptr<TLuaTable> list(globals->GetTable("list"));
        if (list) {
            for (const SplashEntry& row : SplashEntry::ReadRows(*list)) {
                SplitString(row.preloadList, ',');
                CSplashText subtitles;
                subtitles.ParseTextConfig(row.textConfig);
            }
        }
    }
    script->DoLuaString("list = nil collectgarbage()");
    return 0;
}
