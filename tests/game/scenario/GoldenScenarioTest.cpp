// Scenes drawn by their scenarios on the soft device: background layers in
// order with the items of each and the item in flight above them all, a
// lit place and a hovered one, and each kind of frame animation at a fixed
// step.

#include <algorithm>
#include <string>

#include "core/anim/AnimationHost.h"
#include "core/runtime/Platform.h"
#include "game/scenario/GameScenario.h"
#include "tests/game/scenario/support/SoftSceneFixture.h"

namespace {

// An opaque disc on a clear ground.
uint32_t Disc(int x, int y, int w, int h, uint32_t colour)
{
    const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
    return dx * dx + dy * dy <= 1 ? colour : 0;
}

// Brighter as it goes down, in stripes.
uint32_t Stripes(int, int y, int, int h, uint32_t colour)
{
    const uint32_t shade = uint32_t(40 + 60 * y / h) + ((y / 12) % 2 ? 12 : 0);
    return (colour & 0xFF000000u) | shade << 16 | shade << 8 | (shade + 30);
}

// A framed square, for telling frames apart.
uint32_t Framed(int x, int y, int w, int h, uint32_t colour)
{
    return x < 2 || y < 2 || x >= w - 2 || y >= h - 2 ? 0xFFFFFFFFu : colour;
}

// Random draws of one value, while it lives.
class TFixedDraws : public IAnimationHost {
public:
    explicit TFixedDraws(uint32_t value) : mValue(value) { Install(this); }
    ~TFixedDraws() override { Install(nullptr); }
    void AdoptTask(TTask* task) override { TPlatform::GetInstance()->AdoptTask(task); }
    bool RemoveTask(TTask* task) override { return TPlatform::GetInstance()->GetTaskList().Remove(task); }
    uint32_t Rand() override { return mValue; }

private:
    uint32_t mValue;
};

class GoldenScenario : public SoftSceneFixture {
protected:
    // As a scene window draws its scenario: each layer, its items and its
    // animations (a scene without layers once with layer 0).
    void DrawScene(CGameScenario& scenario)
    {
        ASSERT_TRUE(DrawFrame([&] {
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, kWidth, kHeight, 0xFF303030));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            const size_t layers = std::max<size_t>(scenario.mBgLayers.size(), 1);
            for (size_t i = 0; i < layers; ++i) {
                if (i < scenario.mBgLayers.size() && scenario.mBgLayers[i])
                    scenario.mBgLayers[i]->sprite->Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0), -1);
                scenario.DrawItems(int32_t(i));
                scenario.DrawSpecialAnims(int32_t(i));
            }
        }));
    }
};

TEST_F(GoldenScenario, LayersInOrderWithTheFlyingItemOnTop)
{
    AddPicture("images/bg/wall.png", 256, 192, Stripes, 0xFF000000u);
    AddPicture("images/bg/shelf.png", 256, 24, Solid, 0xFF8A5A2Bu);
    AddPicture("images/bg/plant.png", 70, 90, Disc, 0xFF2E8B3Cu);
    AddPicture("images/sprites/vase.png", 30, 42, Disc, 0xFFE08A2Eu);
    AddPicture("images/sprites/book.png", 36, 22, Solid, 0xFFB02A2Au);
    AddPicture("images/sprites/coin.png", 26, 26, Disc, 0xFFF2D13Au);
    AddPicture("images/places/lamp.png", 40, 40, Disc, 0xFFFFF3B0u);
    AddPicture("images/places/window.png", 48, 32, Solid, 0xFF5070A0u);
    CGameScenario& scenario = LoadScene(
        "scene = {"
        " BGlayers = { 0, 'images/bg/wall', 0, 0, 1, 'images/bg/shelf', 0, 124, 2, 'images/bg/plant', 176, 98 },"
        " ItemList = {"
        "  'vase', '', 40, 82, 'vase', 1, 5, 1, '', '', '', '',"
        "  'book', '', 120, 100, 'book', 0, 5, 1, '', '', '', '',"
        "  'coin', '', 196, 118, 'coin', 0, 5, 1, '', '', '', '' },"
        " useable_place = {"
        "  100, 20, 140, 60, 'lamp', 'glow2', '', 'images/places/lamp', 1,"
        "  12, 12, 60, 44, 'window', 'blur', '', 'images/places/window', 0 } }");
    // The coin flies from where it lay, behind the plant of the last layer.
    CGameItem& coin = *scenario.FindItem("coin", -1);
    coin.picked = true;
    coin.inScene = 0;
    coin.flying = true;
    for (int step = 0; step < 30; ++step)
        coin.UpdatePickFlight();
    scenario.LightGlow2Places();
    scenario.HitTestPlaces(20, 20);
    // The glow steps at each tick of the scene's timer: twenty frames, and
    // the one drawn at the next tick.
    for (int frame = 0; frame < 20; ++frame) {
        host.Clock().Advance(16);
        scenario.DrawPlaces(1);
    }

    host.Clock().Advance(16);
    DrawScene(scenario);
    ExpectFrameGolden("scenario_layers");
}

TEST_F(GoldenScenario, EachKindOfFrameAnimationAtAFixedStep)
{
    AddPicture("images/bg/ground.png", 256, 192, Stripes, 0xFF000000u);
    const uint32_t colours[] = {0xFFD03030u, 0xFFD0A030u, 0xFF40B040u, 0xFF3070D0u, 0xFFA040C0u, 0xFF30C0C0u};
    for (int k = 0; k < 6; ++k)
        AddPicture("images/anims/tile" + std::string(k < 10 ? "00" : "0") + std::to_string(k) + ".png", 32, 32,
                   Framed, colours[k]);
    // name, prefix, x, y, count, layer, kind, first frame, period, mode.
    CGameScenario& scenario = LoadScene("scene = {"
                                        " BGlayers = { 0, 'images/bg/ground', 0, 0 },"
                                        " specialanims = {"
                                        "  'loop', 'images/anims/tile', 16, 30, 6, 0, 1, 0, 0, 0,"
                                        "  'fade', 'images/anims/tile', 96, 30, 6, 0, 2, 0, 0, 0,"
                                        "  'flicker', 'images/anims/tile', 176, 30, 6, 0, 3, 0, 0, 0,"
                                        "  'fadeflicker', 'images/anims/tile', 16, 110, 6, 0, 4, 0, 0, 2,"
                                        "  'random', 'images/anims/tile', 96, 110, 6, 0, 5, 0, 3, 0,"
                                        "  'once', 'images/anims/tile', 176, 110, 6, 0, 0, 0, 1, 0 } }");
    // 40 steps, every random draw 3/4: the loop and the fades stand on tile
    // 4 (the fades at 2/3, one of them adding), the flicker on tile
    // 4 at 0.4, the random frames on tile 4 (of the draw's 3/4) at full
    // alpha; the one played once stopped on tile 0, moved down a little.
    TFixedDraws draws(0xC0000000u);
    for (int step = 0; step < 40; ++step)
        scenario.StepSpecialAnims();
    EXPECT_EQ(scenario.GetSpecialAnimFrame("loop"), 4);
    EXPECT_NEAR(scenario.mSpecialAnims[1]->fade, 2 / 3.0f, 1e-5);
    EXPECT_NEAR(scenario.mSpecialAnims[2]->fade, 0.4f, 1e-5);
    EXPECT_EQ(scenario.GetSpecialAnimFrame("random"), 4);
    EXPECT_FALSE(scenario.mSpecialAnims[5]->playing);
    scenario.SetSpecialAnimOffset("once", 176, 126);
    DrawScene(scenario);
    ExpectFrameGolden("scenario_special_anims");
}

}  // namespace
