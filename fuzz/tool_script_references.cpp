// Reads the input as a script the content checker scans: its tokens, then
// the names its rules pick out of them.
#include "tools/common/ScriptTokens.h"
#include "tools/contentcheck/ReferenceScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<TScriptToken> tokens;
    std::string error;
    TokenizeScript("fuzz", std::string(reinterpret_cast<const char*>(data), size), tokens, error);
    std::vector<TReference> references;
    ScanReferences("fuzz", tokens, references);
    return 0;
}
