// Frames of the particle overlay on the soft device with a fixed seed: an
// effect travelling to its end point with a trail of sparks, and the burst
// it chains to on arrival; the inventory bar as two new items come in with
// their sparkles.

#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/anim/LuaParticleSystem.h"
#include "core/anim/ParticleRandom.h"
#include "core/base/Random.h"
#include "core/files/MemoryFile.h"
#include "core/script/LuaTable.h"
#include "core/script/Script.h"
#include "core/windows/WindowStyle.h"
#include "game/overlay/InventoryWindow.h"
#include "game/overlay/ParticleWindow.h"
#include "game/scenario/GameItem.h"
#include "game/shell/GameMain.h"
#include "game/scenario/FxSpriteAnimTask.h"
#include "tests/core/support/ImageWriters.h"
#include "tests/support/SoftRenderFixture.h"

namespace {

// A trail: sparks born at the effect while it moves, rising and fading over
// 400 ms; it stops emitting once arrived. It draws no random numbers: the
// effects share one generator, and the order in which their sprites update
// is not fixed.
const char kTrail[] = "SetTexture('spark.png')\n"
                      "SetBlendMode(kBlendAdditiveAlpha)\n"
                      "RequireVelocity()\n"
                      "pAge = Allocate(1)\n"
                      "SetNumParticles(80)\n"
                      "pPosition:Init(dLocus)\n"
                      "pVelocity:Init(Vec2(0, -25))\n"
                      "pColor:Init(Color(1, 0.8, 0.3, 1))\n"
                      "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
                      "pAge:Anim(pAge + fAge())\n"
                      "pScale:Anim(fFade(pAge, 1, 400, 0.3))\n"
                      "pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 400, 0)))\n"
                      "Anim(fExpire(fGreater(pAge, 400)))\n"
                      "function Update(s) if gActive then CreateParticles(2) end end\n";

// A ring of sparks thrown out once.
const char kSparkRing[] = "SetTexture('spark.png')\n"
                          "SetBlendMode(kBlendAdditiveAlpha)\n"
                          "RequireVelocity()\n"
                          "pAge = Allocate(1)\n"
                          "SetNumParticles(24)\n"
                          "pPosition:Init(dLocus)\n"
                          "pVelocity:Init(f2dRadius(fRange(70, 90)))\n"
                          "pColor:Init(Color(0.5, 0.8, 1, 1))\n"
                          "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
                          "pAge:Anim(pAge + fAge())\n"
                          "pColor:Anim(fAlpha(pColor, fFade(pAge, 1, 500, 0)))\n"
                          "Anim(fExpire(fGreater(pAge, 500)))\n"
                          "gBurst = true\n"
                          "function Update(s) if gBurst then CreateParticles(24) gBurst = false end end\n";

// A white disc fading to transparent at its rim.
std::string SoftDisc(uint32_t side)
{
    const float middle = float(side - 1) / 2.0f;
    return WriteArgbPng(side, side, [&](uint32_t x, uint32_t y) {
        const float distance = std::hypot(float(x) - middle, float(y) - middle) / (float(side) / 2.0f);
        const uint8_t alpha = uint8_t(std::fmax(0.0f, 1.0f - distance) * 255.0f);
        return uint32_t(alpha) << 24 | 0xFFFFFFu;
    });
}

class GoldenOverlay : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(kWidth, kHeight);
        AddFile("spark.png", SoftDisc(12));
        AddFile("fx/trail.lua", kTrail);
        AddFile("fx/burst.lua", kSparkRing);
    }

    void TearDown() override
    {
        mBar.reset();
        mOverlay.reset();
        DestroyGameMain();
        for (const std::string& name : mFileNames)
            RegisterMemoryFile(name.c_str(), nullptr, 0);
        SoftRenderFixture::TearDown();
    }

    void AddFile(const std::string& name, std::string bytes)
    {
        const std::string& kept = mFileBytes.emplace_back(std::move(bytes));
        RegisterMemoryFile(name.c_str(), kept.data(), kept.size());
        mFileNames.push_back(name);
    }

    // A window initialised from the style's script text.
    template <typename Window> std::unique_ptr<Window> Make(const std::string& style)
    {
        mScript.DoLuaString(("style = { " + style + " }").c_str());
        std::unique_ptr<TLuaTable> globals(TLuaTable::Globals(mScript.GetState()));
        std::unique_ptr<TLuaTable> table(globals->GetTable("style"));
        auto window = std::make_unique<Window>();
        TWindowStyle windowStyle(table.get());
        window->Init(windowStyle);
        return window;
    }

    CParticleWindow& Overlay(const char* particles)
    {
        mOverlay = Make<CParticleWindow>(std::string("particles = { ") + particles + " }");
        return *mOverlay;
    }

    // A frame of the overlay over a dark backdrop, then one 16 ms tick of
    // the particles and the overlay.
    void Frame()
    {
        ASSERT_TRUE(DrawFrame([&] {
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, kWidth, kHeight, 0xFF141828));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            if (mBar)
                mBar->Draw();
            mOverlay->Draw();
        }));
        host.Clock().Advance(16);
        if (TFxSpriteAnimTask* task = TFxSpriteAnimTask::GetInstance())
            task->Step();
        mOverlay->Update();
    }

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 160;

    std::unique_ptr<CInventoryWindow> mBar;

private:
    TScript mScript;
    std::unique_ptr<CParticleWindow> mOverlay;
    std::list<std::string> mFileBytes;
    std::vector<std::string> mFileNames;
};

TEST_F(GoldenOverlay, ATrailTravelsToItsEndAndBursts)
{
    CParticleWindow& overlay = Overlay("'Run', 'fx/trail.lua', 'true', 200, 40, 3, 0, 0, 'Pop', 'true', 1, '', '', 0,"
                                       "'Pop', 'fx/burst.lua', '', 0, 0, 0, 0, 0, '', '', 0, '', '', 0");
    overlay.SetFxPoint(30, 125);
    overlay.ResetFx("Run", false, false);
    GetParticleRandom()->Seed(20261211);
    for (int tick = 0; tick < 30; ++tick)
        Frame();
    ExpectFrameGolden("overlay_trail_travelling");
    for (int tick = 0; tick < 50; ++tick)
        Frame();
    ASSERT_TRUE(overlay.IsFxRunning("Pop"));
    Frame();
    ExpectFrameGolden("overlay_trail_burst");
}

TEST_F(GoldenOverlay, NewItemsSparkleAndComeIntoTheInventory)
{
    CreateGameMain();
    Overlay("'HintParticle2', 'fx/burst.lua', '', 0, 0, 0, 0, 0, '', '', 0, '', '', 0");
    mBar = Make<CInventoryWindow>("x = 0, y = 0, w = 200, h = 160");
    // A coin at rest, a new gem arriving, and a map (state 20) at rest; one
    // sparkle at a time keeps the random draws in a fixed order.
    const struct {
        const char* name;
        uint32_t colour;
        int32_t state;
        float appearance;
    } items[] = {{"coin", 0xFFE0B030, 0, 0.0f}, {"gem", 0xFF40A0E0, 0, 1.0f}, {"map", 0xFFC04040, 20, 0.0f}};
    for (const auto& entry : items) {
        auto item = std::make_unique<CGameItem>();
        item->name = entry.name;
        item->state = entry.state;
        item->effect = entry.appearance > 0 ? "inventoryEffect" : "";
        item->flightStep = entry.appearance;
        std::vector<uint32_t> square(40 * 40, entry.colour);
        for (int i = 0; i < 40; ++i)
            square[i] = square[39 * 40 + i] = square[i * 40] = square[i * 40 + 39] = 0xFFFFFFFF;
        item->inventorySprite = TSprite::Create(0, MakeTexture(40, 40, square));
        CGameMain::GetInstance()->AppendInventoryItem(std::move(item));
    }
    // The sparkles start with the first frame: a system made now holds the
    // shared random generator for them to draw from.
    TLuaParticleSystem holder;
    GetParticleRandom()->Seed(20261211);
    for (int tick = 0; tick < 20; ++tick)
        Frame();
    ExpectFrameGolden("inventory_items_arriving");
    for (int tick = 0; tick < 40; ++tick)
        Frame();
    ExpectFrameGolden("inventory_items_at_rest");
}

}  // namespace
