// Window layouts drawn by the platform's window manager through the renderer
// on the soft device: windows placed by their styles, each filling itself
// with its style's colour, nested children cut to their parents and the
// screen, and a modal window over the root.

#include "core/script/LuaTable.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"
#include "tests/support/SoftRenderFixture.h"

#include <memory>
#include <string>

namespace {

// Fills its rectangle with the colour of its style ({r, g, b, a}).
template <class TBase> class Swatch : public TBase {
public:
    void Init(TWindowStyle& style) override
    {
        TBase::Init(style);
        if (std::unique_ptr<TLuaTable> color{style.GetTable("color")}) {
            for (int i = 0; i < 4; ++i)
                mColor[i] = float(color->GetNumberAt(i + 1, 1.0));
        }
    }
    void Draw() override
    {
        TRenderer* renderer = TRenderer::GetInstance();
        const bool began2d = renderer->Begin2d();
        renderer->FillRect(TRect(0, 0, this->GetWidth(), this->GetHeight()),
                           TVec4(mColor[0], mColor[1], mColor[2], mColor[3]), nullptr);
        if (began2d)
            renderer->End2d();
    }

private:
    float mColor[4] = {1, 1, 1, 1};
};

class GoldenWindowLayout : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(kWidth, kHeight);
        L = lua_open();
        manager = impl->GetWindowManager();
        Renderer().PushClipRect(TRect(0, 0, kWidth, kHeight));
        root = Make<TModalWindow>(nullptr, "w = 320, h = 240, color = {0.16, 0.2, 0.28, 1}");
        manager->SetRootWindow(root);
    }
    void TearDown() override
    {
        SoftRenderFixture::TearDown();
        lua_close(L);
    }
    // A swatch placed in the parent by the style's table text.
    template <class TBase> TBase* Make(TWindow* parent, const std::string& style)
    {
        auto* window = new Swatch<TBase>;
        if (parent)
            parent->AddChild(window, false);
        const std::string chunk = "return {" + style + "}";
        EXPECT_EQ(luaL_loadbuffer(L, chunk.data(), chunk.size(), "=style"), 0);
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0);
        TLuaTable table(L);
        TWindowStyle windowStyle(&table);
        window->Init(windowStyle);
        lua_settop(L, 0);
        return window;
    }
    void DrawFrame()
    {
        host.Clock().Advance(TWindowManager::kBackgroundDrawPeriod);
        manager->Invalidate();
        manager->Draw();
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    lua_State* L = nullptr;
    TWindowManager* manager = nullptr;
    TModalWindow* root = nullptr;
};

TEST_F(GoldenWindowLayout, NestedChildrenAreCutToTheirParentsAndTheScreen)
{
    TWindow* panel = Make<TWindow>(root, "x = 16, y = 16, w = 180, h = 150, color = {0.85, 0.8, 0.66, 1}");
    TWindow* inner = Make<TWindow>(panel, "x = 12, y = 12, w = 100, h = 80, color = {0.2, 0.5, 0.3, 1}");
    // Reaches past its parent on both sides.
    Make<TWindow>(inner, "x = 60, y = 40, w = 70, h = 60, color = {0.9, 0.75, 0.2, 1}");
    Make<TWindow>(panel, "x = 20, y = 110, w = 140, h = 28, color = {0.6, 0.2, 0.2, 1}");
    // Reaches past the screen's right edge.
    Make<TWindow>(root, "x = 220, y = 60, w = 160, h = 120, color = {0.3, 0.45, 0.8, 1}");
    DrawFrame();
    ExpectFrameGolden("window_layout_nested");
}

TEST_F(GoldenWindowLayout, AHalfClearModalWindowShowsTheRootThrough)
{
    Make<TWindow>(root, "x = 0, y = 160, w = 320, h = 80, color = {0.85, 0.8, 0.66, 1}");
    auto* dialog = Make<TModalWindow>(nullptr, "x = 60, y = 40, w = 200, h = 150, color = {1, 1, 1, 0.5}");
    Make<TWindow>(dialog, "x = 20, y = 110, w = 160, h = 28, color = {0.2, 0.5, 0.3, 1}");
    manager->PushModal(dialog);
    DrawFrame();
    ExpectFrameGolden("window_layout_modal");
}

}  // namespace
