/*
 * Swaps the game's current music for the scenario's track when their file names differ.
 */
#include "game/scenes/SceneMusic.h"

#include <memory>

#include "core/sound/Sound.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

namespace {

constexpr int kMusicGroup = 1001;

}  // namespace

void SwitchSceneMusic(const CGameScenario& scenario, bool startWhenSilent)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game || scenario.mMusic.Length() == 0)
        return;
    const std::shared_ptr<TSound>& playing = game->GetCurrentMusic();
    // With music playing, an equal file name leaves it running without a restart; with none, the
    // caller's flag decides.
    if (playing ? playing->GetFileName() == scenario.mMusic : !startWhenSilent)
        return;
    if (playing)
        playing->Stop();
    std::shared_ptr<TSound> music = TSound::Get(scenario.mMusic, false, kMusicGroup);
    game->SetCurrentMusic(music);
    if (music)
        music->Play(true);
}
