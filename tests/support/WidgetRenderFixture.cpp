/*
 * Puts a plain backdrop window at the root of the window manager, runs Lua text in it and draws
 * the result. SetUp starts the renderer, then takes the manager and installs the root; Run, Find
 * and DrawWindows rely on both. Pictures are encoded as PNG files in memory, whose names TearDown
 * erases.
 */
#include "tests/support/WidgetRenderFixture.h"

#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "core/windows/WindowScriptHost.h"
#include "lua/lua.h"
#include "tests/core/support/ImageWriters.h"

namespace {

// The screen behind the widgets: one dark colour.
class Backdrop : public TModalWindow {
public:
    void Draw() override
    {
        TRenderer* renderer = TRenderer::GetInstance();
        const bool began2d = renderer->Begin2d();
        renderer->FillRect(TRect(0, 0, GetWidth(), GetHeight()), TVec4(0.16f, 0.2f, 0.28f, 1), nullptr);
        if (began2d)
            renderer->End2d();
    }
};

}  // namespace

void WidgetRenderFixture::SetUp()
{
    SoftRenderFixture::SetUp();
    // The size is read here and not at construction, so a derived fixture's constructor can still
    // change it; the clip rectangle and the display then agree.
    StartRenderer(screenWidth, screenHeight);
    manager = impl->GetWindowManager();
    ASSERT_NE(manager->GetScript(), nullptr);
    Renderer().PushClipRect(TRect(0, 0, screenWidth, screenHeight));
    root = new Backdrop;
    root->SetName("root");
    manager->SetRootWindow(root);
}

void WidgetRenderFixture::TearDown()
{
    SoftRenderFixture::TearDown();
    for (const std::string& name : mNames)
        EraseFileName(name.c_str());
}

void WidgetRenderFixture::AddPicture(const std::string& name, int width, int height,
                                     const std::function<uint32_t(int x, int y)>& argb, bool alpha)
{
    // The registered address points into this string, so the string is kept behind a pointer that
    // stays valid as mFiles grows.
    mFiles.push_back(std::make_unique<std::string>(WriteArgbPng(uint32_t(width), uint32_t(height), argb, alpha)));
    mNames.push_back(name);
    RegisterMemoryFile(name.c_str(), mFiles.back()->data(), mFiles.back()->size());
}

void WidgetRenderFixture::Run(const std::string& text) { manager->DoLuaString(root, text.c_str()); }

std::string WidgetRenderFixture::Global(const std::string& name)
{
    lua_State* L = manager->GetScript()->GetState();
    lua_pushstring(L, name.c_str());
    lua_gettable(L, LUA_GLOBALSINDEX);
    // lua_isstring is also true for numbers, so a global of 12 comes back as "12". Nil and
    // booleans need their own tests, because lua_tostring gives null for them, and a std::string
    // cannot be made from null.
    std::string value = lua_isnil(L, -1)       ? "nil"
                        : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                        : lua_isstring(L, -1)  ? lua_tostring(L, -1)
                                               : "?";
    // The pop comes after the copy into value, since Lua guarantees the text only while its value
    // is on the stack; it also leaves the stack as it was found.
    lua_pop(L, 1);
    return value;
}

TWindow* WidgetRenderFixture::Find(const std::string& name) { return root->FindChild(name.c_str()); }

void WidgetRenderFixture::DrawWindows()
{
    // The host's clock moves on by a whole period before each draw, so consecutive calls draw at
    // different times on it.
    host.Clock().Advance(TWindowManager::kBackgroundDrawPeriod);
    manager->Invalidate();
    manager->Draw();
}
