#include "game/scenes/temple/TemplePuzzleSetup.h"

#include <utility>

CPuzzleSceneWindow::TSetup TemplePuzzleSetup(int32_t screenId, std::vector<TImageLayerKeys> layers,
                                             const char* solvedKey)
{
    return {.screenId = screenId,
            .skipFunction = "SkipWaterTempleDoorGame",
            .skipWord = "WaterTempleDoor",
            .layers = std::move(layers),
            .skipFlashFromCorner = TSkipButton::kTempleFlashFromCorner,
            .loopsBackground = true,
            .solvedKey = solvedKey};
}

CPuzzleSceneWindow::TSetup MovingPiecesAltarSetup(int32_t screenId, const char* solvedKey)
{
    CPuzzleSceneWindow::TSetup setup =
        TemplePuzzleSetup(screenId, {kBackgroundLayer, kSecondForegroundLayer}, solvedKey);
    setup.stepBeforeSkipButton = true;
    return setup;
}
