/*
 * Collects the screens that offer a skip in two passes: window classes are judged by building each
 * window, then scripted screens are opened in turn in the running game and judged by their
 * scenario's skip callback.
 */
#include "tests/assets/support/SkipScreenFixture.h"

#include <memory>

#include "core/windows/Window.h"
#include "game/app/ScreenCatalogue.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/PuzzleSceneWindow.h"
#include "game/shell/GameMain.h"
#include "game/shell/ScreenTable.h"

std::set<int32_t> SkipScreenFixture::ScreensWithASkip()
{
    std::set<int32_t> withSkip;
    for (const TScreenClass& screen : ScreenClasses()) {
        const std::unique_ptr<TWindow> window(screen.creator());
        if (window->IsKindOf(CPuzzleSceneWindow::ClassId()))
            withSkip.insert(ScreenId(screen.screen));
    }
    for (const TScreenRow& screen : ScreenRows()) {
        if (!screen.script || screen.kind == TScreenKind::Menu || screen.kind == TScreenKind::Map)
            continue;
        SwitchTo(screen.id);
        Tick();
        const CGameScenario* scenario = Game().GetActualScenario();
        // Should the game stand on another screen after the tick, the callback found would be
        // credited to the wrong id.
        if (Game().GetActualScreen() == screen.id && scenario && scenario->mSkipCallback)
            withSkip.insert(screen.id);
    }
    return withSkip;
}
