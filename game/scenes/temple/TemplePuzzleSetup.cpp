/*
 * Builds the setups for the temple puzzle windows, each function starting from the one before it:
 * the altar setup adds a task line to the shared temple setup, and the last adds its two layers
 * and the tick order to that.
 */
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

CPuzzleSceneWindow::TSetup AltarSetup(int32_t screenId, std::vector<TImageLayerKeys> layers, const char* solvedKey,
                                      const char* taskLine)
{
    CPuzzleSceneWindow::TSetup setup = TemplePuzzleSetup(screenId, std::move(layers), solvedKey);
    setup.taskLine = taskLine;
    setup.taskLineSaysDone = false;
    return setup;
}

CPuzzleSceneWindow::TSetup MovingPiecesAltarSetup(int32_t screenId, const char* solvedKey, const char* taskLine)
{
    // The water altar's window draws these layers by index, background 0 and foreground 1, so
    // their order must stay.
    CPuzzleSceneWindow::TSetup setup =
        AltarSetup(screenId, {kBackgroundLayer, kSecondForegroundLayer}, solvedKey, taskLine);
    setup.stepBeforeSkipButton = true;
    return setup;
}
