// A player's name of 1,000,000 characters in "prefs.dat", met as the game
// meets it at start-up, headless on the host fakes with the real content
// (tests/assets' game fixture): the profile manager made, which reads the
// store, the current player asked for, and the player list handed to the
// menu's script. Each building of a text once copied the whole text at
// every byte, which kept the window black for minutes; now the name, longer
// than a player can type, is refused as it is read, and the quoting of a
// text that long is timed on its own. A plain program: its last line is the
// figure, the median of a few runs, against a goal of 100 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/script/ScriptQuote.h"
#include "core/settings/Prefs.h"
#include "game/shell/ProfileManager.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

constexpr int kNameLength = 1000000;
constexpr int kRuns = 5;

class TLongNameRun : public GameScreenFixture {
public:
    void TestBody() override {}

    void Start() { SetUp(); }
    void Stop() { TearDown(); }

    // The store holds one player of that name, the current one; the profile
    // manager that wrote it is gone.
    void StoreThePlayer(const std::string& name)
    {
        TPrefs& store = CProfileManager::GetInstance()->GetPrefs();
        store.SetUserString("name", TString(name.c_str()), 0, true);
        store.SetUserInt("curuser", 0, -1, true);
        DestroyProfileManager();
    }

    // Milliseconds to quote the name as a script string, as the menu's
    // player list would if it were handed over.
    static double Quote(const std::string& name)
    {
        const TString text(name.c_str());
        const auto start = std::chrono::steady_clock::now();
        const TString quoted = QuoteScriptString(text);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (quoted.Length() <= text.Length())
            std::fprintf(stderr, "long_player_name: the quoted name is shorter than the name\n");
        return ms;
    }

    // Milliseconds from the store on disk to the player list in the script;
    // readLength is the length of the name as read.
    double ReadAndHandToTheMenu(int& readLength)
    {
        const auto start = std::chrono::steady_clock::now();
        CreateProfileManager();
        CProfileManager& profiles = *CProfileManager::GetInstance();
        profiles.GetCurrentUser();
        profiles.SetPlayerChoices();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        readLength = profiles.GetUserName(0).Length();
        DestroyProfileManager();
        return ms;
    }
};

}  // namespace

int main()
{
    TLongNameRun run;
    run.Start();
    // Letters and the bytes a quoted script string escapes.
    std::string name(kNameLength, 'n');
    for (int i = 0; i < kNameLength; i += 97)
        name[size_t(i)] = "\"\\\t'"[i % 4];
    run.StoreThePlayer(name);
    std::vector<double> quoting;
    std::vector<double> times;
    int readLength = 0;
    for (int i = 0; i < kRuns; ++i) {
        quoting.push_back(TLongNameRun::Quote(name));
        times.push_back(run.ReadAndHandToTheMenu(readLength));
    }
    if (readLength != 0)
        std::fprintf(stderr, "long_player_name: the store gave a name of %d characters, not none\n", readLength);
    CreateProfileManager();  // the fixture's end takes one down
    run.Stop();
    std::sort(quoting.begin(), quoting.end());
    std::sort(times.begin(), times.end());
    std::printf("a 1,000,000-character name quoted as a script string: %.1f ms\n", quoting[kRuns / 2]);
    std::printf("a 1,000,000-character name read from prefs.dat: %.1f ms\n", times[kRuns / 2]);
    return 0;
}
