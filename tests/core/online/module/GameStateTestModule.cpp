// A game-state module for the tests, built once per name. Its handler logs
// every call it receives through the export "SetCallLog" (calls made before
// a log was given are handed over then), sets only the value "take",
// answers GetState with the value and its own name, and answers the
// queries true after the value "yes".

#include "core/online/GameStateModule.h"

#include <string>
#include <vector>

namespace {

using TCallLog = void (*)(const char* entry);

TCallLog gLog = nullptr;
std::vector<std::string> gPending;

void Log(const std::string& call)
{
    const std::string entry = std::string(TW_MODULE_NAME) + " " + call;
    if (gLog)
        gLog(entry.c_str());
    else
        gPending.push_back(entry);
}

class TTestHandler : public TGameStateHandler {
public:
    ~TTestHandler() override { Log("deleted"); }
    bool SetState(const char* name, const char* value) override
    {
        Log(std::string("SetState ") + name + " " + value);
        mYes = std::string(value) == "yes";
        return std::string(value) == "take";
    }
    const char* GetState(const char* name, const char* value) override
    {
        Log(std::string("GetState ") + name + " " + value);
        mAnswer = std::string(value) + TW_MODULE_NAME + ";";
        return mAnswer.c_str();
    }
    bool QueryRestartMode() override { return Query("QueryRestartMode"); }
    bool QueryJumpToMenu() override { return Query("QueryJumpToMenu"); }
    bool QueryMuteGame() override { return Query("QueryMuteGame"); }
    bool QueryPauseGame() override { return Query("QueryPauseGame"); }
    void Shutdown() override { Log("Shutdown"); }

private:
    bool Query(const char* name)
    {
        Log(name);
        return mYes;
    }
    bool mYes = false;
    std::string mAnswer;
};

}  // namespace

extern "C" {

TGameStateHandler* CreateHandler()
{
    Log("CreateHandler");
#ifdef TW_MODULE_NULL_HANDLER
    return nullptr;
#else
    return new TTestHandler;
#endif
}

#ifndef TW_MODULE_WITHOUT_DESTROY
void DestroyHandler(TGameStateHandler* handler)
{
    Log("DestroyHandler");
    delete handler;
}
#endif

void SetCallLog(TCallLog log)
{
    gLog = log;
    for (const std::string& entry : gPending)
        gLog(entry.c_str());
    gPending.clear();
}
}
