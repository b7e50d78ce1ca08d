// The opening's pictures as a player who has seen them meets them: one
// click, once the first picture shows, leads to the main menu; the next
// picture never comes.

#include <gtest/gtest.h>

#include "game/menus/MainMenu.h"
#include "game/menus/SplashWindow.h"
#include "tests/assets/support/PlaythroughFixture.h"

namespace {

class OpeningClick : public PlaythroughFixture {
protected:
    const CSplashWindow* Opening()
    {
        return static_cast<const CSplashWindow*>(ShownWindowOfKind(CSplashWindow::ClassId()));
    }
};

TEST_F(OpeningClick, OneClickSkipsEveryPicture)
{
    StartRun();
    ASSERT_TRUE(Until("the opening's first picture", [this] {
        return Opening() && !Opening()->GetPhotos().empty() && Opening()->GetPhotos().front().sprite->spec.alpha > 0.5f;
    }));
    ASSERT_GT(Opening()->GetPhotos().size(), 1u) << "the opening has a picture to skip";
    Click(900, 400);
    EXPECT_TRUE(Until("the main menu", [this] { return ShownWindowOfKind(CMainMenu::ClassId()) != nullptr; }, 1000))
        << "the click skipped " << (Opening() ? "only one picture" : "nothing");
}

}  // namespace
