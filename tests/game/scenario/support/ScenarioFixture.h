#pragma once
// Scenarios loaded from scene tables that a test writes as script text, over
// pictures (loaded without a display), animation descriptions and sounds of
// its own, with the animated sprites' task list, clock and random numbers of
// SpriteFixture and a particle overlay that records what it is asked.

#include <memory>
#include <string>
#include <vector>

#include "core/script/Script.h"
#include "game/scenario/GameScenario.h"
#include "host/sound/FakeSoundDevice.h"
#include "tests/core/anim/support/LoadedTextures.h"
#include "tests/core/anim/support/SpriteFixture.h"
#include "tests/game/common/RecordingOverlay.h"
#include "tests/support/FakeSoundManager.h"

class ScenarioFixture : public SpriteFixture {
protected:
    ScenarioFixture();
    ~ScenarioFixture() override;

    // A scenario loaded from the table that the script text gives in
    // "scene = {...}".
    std::unique_ptr<CGameScenario> LoadScene(const std::string& table);
    // A picture file of that size, found by name.
    TTexturePtr AddPicture(const std::string& name, int32_t width, int32_t height);
    // A short sound file of the name.
    void AddSound(const std::string& name);

    TLoadedTextures textures;
    TFakeSoundDevice* device = new TFakeSoundDevice(host.Clock());
    TFakeSoundManager sounds{std::unique_ptr<ISoundDevice>(device)};
    TScript script;
};
