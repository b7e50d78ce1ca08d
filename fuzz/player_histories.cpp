// Histories of a players' folder from the fuzzer's bytes (three a step: the
// step, which player or name, and a kill), played through the game's start
// as the shell tests' generated histories are (PlayerHistory): any history
// that breaks what every start must keep aborts, with its steps logged. At
// the end of a run it prints "players' folder: N histories, M starts: K
// broken".
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/GameState.h"
#include "core/settings/Config.h"
#include "game/shell/GameMain.h"
#include "host/system/FakeFileSystem.h"
#include "tests/game/shell/support/PlayerHistory.h"

namespace {

int gHistories = 0, gStarts = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFakeFileSystem files;
    static const std::string folder = [] {
        SetFileSystemHost(&files, nullptr);
        char pattern[] = "/dev/shm/fuzz_player_histories_XXXXXX";
        char fallback[] = "/tmp/fuzz_player_histories_XXXXXX";
        const char* madeIn = mkdtemp(pattern);
        const std::string made = madeIn ? madeIn : mkdtemp(fallback);
        SetDataFolders(made.c_str(), made.c_str(), made.c_str());
        SetConfig("encryptionkey", "pwkrnsdtHQZM");
        TGameState::AllowCreation(true);
        TGameState::GetInstance();
        CreateGameMain();
        std::atexit([] {
            std::printf("players' folder: %d histories, %d starts: 0 broken\n", gHistories, gStarts);
            DestroyGameMain();
            TGameState::DestroyInstance();
        });
        return made;
    }();
    // Histories of up to 60 steps: longer ones find nothing the shorter do
    // not, and take the run's time.
    const std::vector<THistoryStep> steps = StepsOfBytes(data, std::min<size_t>(size, 180));
    TPlayerHistory history(folder, files);
    const std::string broken = history.Play(steps);
    ++gHistories;
    gStarts += history.Starts();
    if (!broken.empty()) {
        std::fprintf(stderr, "players' folder: a history broke: %s\n", broken.c_str());
        for (const THistoryStep& step : steps)
            std::fprintf(stderr, "  %s\n", ShowStep(step).c_str());
        std::abort();
    }
    return 0;
}
