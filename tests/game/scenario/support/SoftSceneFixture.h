#pragma once
// Scenarios over the soft device: the platform with its real display (and
// string table), picture files that the test paints, scene tables that it
// writes as script text.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/script/Script.h"
#include "game/scenario/GameScenario.h"
#include "tests/support/SoftRenderFixture.h"

class SoftSceneFixture : public SoftRenderFixture {
protected:
    // Colour of the picture's pixel (x, y) of w x h, from the colour given.
    using TPixelAt = uint32_t (*)(int x, int y, int w, int h, uint32_t colour);
    // Every pixel the colour given.
    static uint32_t Solid(int, int, int, int, uint32_t colour) { return colour; }

    void SetUp() override;
    void TearDown() override;

    // A PNG picture file of the name.
    void AddPicture(const std::string& name, int width, int height, TPixelAt pixel, uint32_t colour);
    // A scenario loaded from the table that the script text gives in
    // "scene = {...}"; it lives until the test ends.
    CGameScenario& LoadScene(const std::string& table);

    static constexpr int kWidth = 256;
    static constexpr int kHeight = 192;

private:
    TScript mScript;
    std::unique_ptr<CGameScenario> mScenario;
    std::list<std::string> mFileBytes;
    std::vector<std::string> mFileNames;
};
