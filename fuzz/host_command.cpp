// The portal handler's "GameReady" command for any "gamemode" text: the
// command stays within 255 characters, keeps its fixed parts and carries a
// prefix of the text cut only between whole UTF-8 sequences.
#include "core/online/MsnZylomHandler.h"
#include "core/online/PortalHostLink.h"
#include "core/runtime/GameState.h"
#include "host/net/FakePortalHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class TLink : public IPortalHostLink {
public:
    TFakePortalHost host;
    bool HostExists() override { return true; }
    void PostToHost(uint32_t message, const std::vector<THostCommandPiece>& pieces) override
    {
        host.Post(HostCommandFrames(message, pieces));
    }
    uint32_t GetTickCount() override { return 0; }
    bool IsExternalHostMode() override { return false; }
    void ReleaseMouseCapture() override {}
    void ShowHoldCursor() override {}
    void RestoreGameCursor() override {}
};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TLink link;
    static TGameState* state = [] {
        TMsnZylomHandler::SetHostLink(&link);
        TGameState::AllowCreation(true);
        TMsnZylomHandler::CreateZylom();  // no holds
        std::atexit([] { TGameState::DestroyInstance(); });
        return TGameState::GetInstance();
    }();
    std::string mode(reinterpret_cast<const char*>(data), size);
    mode = mode.substr(0, mode.find('\0'));
    link.host.ClearRecords();
    state->SetState("gamemode", mode.c_str());
    mode = state->GetState("gamemode").CStr();  // "++" made it a number

    Check(link.host.Commands().size() == 1);
    const std::string& command = link.host.Commands()[0];
    const std::string before = "GameReady(\"<data><mode>", after = "</mode></data>\")";
    Check(command.size() <= 255);
    Check(command.compare(0, before.size(), before) == 0);
    Check(command.size() >= before.size() + after.size());
    Check(command.compare(command.size() - after.size(), after.size(), after) == 0);
    const std::string kept = command.substr(before.size(), command.size() - before.size() - after.size());
    Check(mode.compare(0, kept.size(), kept) == 0);
    // Cut only before a byte that starts a sequence, at most 3 bytes early
    // (the most a cut may lose, in text that is not UTF-8).
    if (kept.size() < mode.size()) {
        const size_t room = 255 - before.size() - after.size();
        Check(kept.size() + 3 >= room);
        Check((static_cast<unsigned char>(mode[kept.size()]) & 0xC0) != 0x80 || kept.size() + 3 == room);
    }
    return 0;
}
