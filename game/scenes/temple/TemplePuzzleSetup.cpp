#include "game/scenes/temple/TemplePuzzleSetup.h"

#include <utility>

CPuzzleSceneWindow::TSetup TemplePuzzleSetup(int32_t screenId, std::vector<TImageLayerKeys> layers)
{
    return {.screenId = screenId,
            .skipFunction = "SkipWaterTempleDoorGame",
            .skipWord = "WaterTempleDoor",
            .layers = std::move(layers),
            .skipFlashFromCorner = TSkipButton::kTempleFlashFromCorner,
            .loopsBackground = true};
}

CPuzzleSceneWindow::TSetup MovingPiecesAltarSetup(int32_t screenId)
{
    CPuzzleSceneWindow::TSetup setup = TemplePuzzleSetup(screenId, {kBackgroundLayer, kSecondForegroundLayer});
    setup.stepBeforeSkipButton = true;
    return setup;
}
