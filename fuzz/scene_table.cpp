// Builds a scene table from the input and loads a scenario from it: the flat
// lists with values of any type, too few or too many of them, huge and
// negative counts, empty names. The input drives a small writer of script
// text that always compiles, so that the runs reach the loader rather than
// the compiler.
#include <cstdint>
#include <memory>
#include <string>

#include "core/script/LuaTable.h"
#include "core/script/Script.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "fuzz/input_reader_fuzz_support.h"

namespace {

const char* const kKeys[] = {
    "ItemList",    "useable_place", "scenario_variables", "scenario_BgEffect_List",
    "sprites",     "specialanims",  "specialSprites",     "specialSpritesAnim",
    "BGlayers",    "name",          "scenario_Name",      "scenarioID",
    "hintallowed", "inventoryuse",  "next_Scenario",      "scenario_gameType",
};

// Values that mean something to the loader.
const char* const kWords[] = {"''",    "'play'", "'glow'",     "'glow2'",     "'bool'",  "'int'",  "'real'",
                              "'str'", "'TRUE'", "'false'",    "'images/a'",  "'a_shd'", "'a_70'", "'_'",
                              "1e300", "-1e300", "2147483648", "-2147483649", "1/0",     "-1/0",   "0/0",
                              "99",    "10",     "1e9",        "{}",          "nil",     "true",   "false"};

std::string WriteScene(TFuzzReader& in)
{
    std::string text = "scene = {";
    while (!in.AtEnd()) {
        const uint8_t key = in.Byte();
        text += kKeys[key % (sizeof(kKeys) / sizeof(kKeys[0]))];
        text += " = ";
        if (key & 0x80) {
            WriteScriptValue(in, text, kWords);
        } else {
            text += '{';
            // Up to 255 values, with the claimed length now and then.
            for (int n = in.Byte(); n > 0 && !in.AtEnd(); --n) {
                WriteScriptValue(in, text, kWords);
                text += ", ";
            }
            if (key & 0x40)
                text += "n = " + std::to_string(int(in.Byte()) * 1000);
            text += '}';
        }
        text += ", ";
    }
    return text + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TScript* script = new TScript();
    TFuzzReader in(data, size);
    script->DoLuaString(TString(WriteScene(in).c_str()));
    {
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script->GetState()));
        std::unique_ptr<TLuaTable> scene(globals->GetTable("scene"));
        if (scene) {
            CGameScenario scenario;
            scenario.Load(TWindowStyle(scene.get()));
            scenario.Clear();
            scenario.Destroy();
        }
    }
    script->DoLuaString("scene = nil collectgarbage()");
    return 0;
}
