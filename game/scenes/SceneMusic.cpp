#include "game/scenes/SceneMusic.h"

#include <memory>

#include "core/sound/Sound.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

namespace {

constexpr int kMusicGroup = 1001;

}  // namespace

void SwitchSceneMusic(const CGameScenario& scenario)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    const std::shared_ptr<TSound>& playing = game->GetCurrentMusic();
    if (!playing || scenario.mMusic.Length() == 0 || playing->GetFileName() == scenario.mMusic)
        return;
    playing->Stop();
    std::shared_ptr<TSound> music = TSound::Get(scenario.mMusic, false, kMusicGroup);
    game->SetCurrentMusic(music);
    if (music)
        music->Play(true);
}
