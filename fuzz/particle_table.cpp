// Builds a particle overlay's "particles" table from the input and lets an
// overlay read it and start its effects: values of any type, too few or too
// many of them, a claimed length past the values, unknown shapes and paths,
// empty and repeated names. The input drives a small writer of script text
// that always compiles, so that the runs reach the reader rather than the
// compiler.
#include <cstdint>
#include <memory>
#include <string>

#include "core/script/LuaTable.h"
#include "core/script/Script.h"
#include "core/windows/WindowStyle.h"
#include "game/overlay/ParticleWindow.h"
#include "fuzz/input_reader_fuzz_support.h"

namespace {

// Values that mean something to the reader.
const char* const kWords[] = {
    "''",         "'TRUE'",      "'true'", "'tRuE'", "'false'",      "'A'", "'B'", "'fx'", "1e300", "-1e300",
    "2147483648", "-2147483649", "1/0",    "-1/0",   "0/0",          "1",   "2",   "3",    "4",     "{}",
    "nil",        "true",        "false",  "0.5",    "'missing.lua'"};

std::string WriteStyle(TFuzzReader& in)
{
    std::string text = "style = { particles = {";
    const uint8_t shape = in.Byte();
    for (int n = in.Byte(); n > 0 && !in.AtEnd(); --n) {
        WriteScriptValue(in, text, kWords);
        text += ", ";
    }
    if (shape & 0x80)
        text += "n = " + std::to_string(int(in.Byte()) * 100);
    return text + "} }";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TScript* script = new TScript();
    TFuzzReader in(data, size);
    script->DoLuaString(TString(WriteStyle(in).c_str()));
    {
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(script->GetState()));
        std::unique_ptr<TLuaTable> table(globals->GetTable("style"));
        if (table) {
            CParticleWindow overlay;
            TWindowStyle style(table.get());
            overlay.Init(style);
            // Every definition starts once and takes a few steps.
            overlay.SetFxPoint(int32_t(in.Byte()), int32_t(in.Byte()));
            for (const char* name : {"", "A", "B", "fx"})
                overlay.ResetFx(name, false, false);
            for (int step = 0; step < 4; ++step)
                overlay.Update();
        }
    }
    script->DoLuaString("style = nil collectgarbage()");
    return 0;
}
