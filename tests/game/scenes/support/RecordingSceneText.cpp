/*
 * Cuts the read mark out of each text, applies its key and value to the game state, and queues
 * what remains until Take joins and empties the queue. Forwarding comes last and passes the text
 * as it arrived, mark included.
 */
#include "tests/game/scenes/support/RecordingSceneText.h"

#include "core/runtime/GameState.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"

namespace {

// The text between the quotes that open at the position, and the position
// after its closing quote.
std::string Quoted(const std::string& text, size_t& at)
{
    const size_t open = text.find('"', at);
    const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos) {
        at = std::string::npos;
        return "";
    }
    at = close + 1;
    return text.substr(open + 1, close - open - 1);
}

}  // namespace

void TRecordingSceneText::Run(const TString& run)
{
    std::string text = run.CStr();
    const std::string mark = ", read={";
    if (const size_t start = text.find(mark); start != std::string::npos) {
        // Both calls share this position, so the value is looked for after the key's closing
        // quote. From body='R', read={"K", "1"}}; the key K gets 1, and the text kept is
        // body='R'};
        size_t at = start + mark.size();
        const std::string key = Quoted(text, at);
        const std::string value = Quoted(text, at);
        text.erase(start, text.find('}', at) + 1 - start);
        if (TGameState* state = TGameState::GetInstance(); state && !leaveBoxesUnread)
            state->SetState(key.c_str(), value.c_str());
    }
    texts.push_back(text);
    if (!forward)
        return;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (IWindowScriptHost* script = manager ? manager->GetScript() : nullptr)
        script->DoLuaString(run);
}

std::string TRecordingSceneText::Take()
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : " | ") + text;
    texts.clear();
    return joined;
}
