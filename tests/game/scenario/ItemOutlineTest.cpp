// The developer's outlines: a one-pixel green frame inside the box of each
// listed item, drawn on the soft device.
#include <gtest/gtest.h>

#include "core/graphics/Renderer.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenario/support/SoftSceneFixture.h"

namespace {

constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kGround = 0xFF000000u;

class ItemOutline : public SoftSceneFixture {
protected:
    void SetUp() override
    {
        SoftSceneFixture::SetUp();
        CreateGameMain();
        AddPicture("images/sprites/box.png", 20, 10, Solid, kGrey);
    }
    void TearDown() override
    {
        DestroyGameMain();
        SoftSceneFixture::TearDown();
    }

    TArgbImage Draw(CGameScenario& scenario)
    {
        EXPECT_TRUE(DrawFrame([&] {
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, kWidth, kHeight, kGround));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            scenario.DrawItems(0);
        }));
        return Frame();
    }
};

TEST_F(ItemOutline, ListedItemsAreFramedWhileTheOutlinesShow)
{
    // A hunt item at (30.7, 40), 20 x 10: the box runs from 30 to 50 across
    // and 40 to 50 down; one partly off the screen; a scene object (99).
    CGameScenario& scenario = LoadScene("scene = { ItemList = {"
                                        " 'box', '', 30.7, 40, 'box', 0, 5, 1, '', '', '', '',"
                                        " 'edge', '', -5, 100, 'box', 0, 5, 1, '', '', '', '',"
                                        " 'prop', '', 100, 100, 'box', 0, 99, 1, '', '', '', '' } }");
    CGameMain::GetInstance()->SetOutlinesShown(true);
    TArgbImage frame = Draw(scenario);
    const struct {
        int x, y;
        uint32_t colour;
    } pixels[] = {
        {30, 40, kGreen}, {49, 40, kGreen}, {30, 49, kGreen}, {49, 49, kGreen}, {40, 40, kGreen},
        {40, 49, kGreen}, {31, 41, kGrey},  {48, 48, kGrey},  {51, 45, kGround}, {40, 50, kGround},
        // The box's left edge raised to 0.
        {0, 100, kGreen}, {0, 105, kGreen}, {14, 109, kGreen}, {1, 101, kGrey},
        // Not listed: no frame.
        {100, 100, kGrey}, {119, 109, kGrey},
    };
    for (const auto& pixel : pixels)
        EXPECT_EQ(frame.At(pixel.x, pixel.y), pixel.colour) << pixel.x << "," << pixel.y;

    CGameMain::GetInstance()->SetOutlinesShown(false);
    frame = Draw(scenario);
    EXPECT_EQ(frame.At(31, 40), kGrey);
    EXPECT_EQ(frame.At(0, 100), kGrey);
}

}  // namespace
