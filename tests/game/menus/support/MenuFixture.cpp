/*
 * Sets up a shell whose display is a real TPlatformData over the fixture's own soft device, so
 * that menu tests can load pictures. Tests write strings and pictures first; StartMenus then
 * opens, reports a display mode, waits for idle, builds the shell and registers the window types
 * on its manager, where Find searches from the root window.
 */
#include "tests/game/menus/support/MenuFixture.h"

#include "core/windows/Window.h"
#include "core/windows/WindowManager.h"
#include "game/app/ScreenCatalogue.h"
#include "game/menus/MenusRegistration.h"
#include "game/app/GameSettings.h"
#include "tests/core/support/ImageWriters.h"
#include "tests/core/support/StringSheet.h"
#include "win32/display/PlatformData.h"

std::unique_ptr<IPlatformDisplay> MenuFixture::MakeDisplay(IDisplayPlatform& platform)
{
    return std::make_unique<TPlatformData>(platform, device);
}

void MenuFixture::WritePicture(const std::string& name, int width, int height, uint32_t argb)
{
    WriteAsset(name, WriteArgbPng(uint32_t(width), uint32_t(height), [argb](uint32_t, uint32_t) { return argb; }));
}

void MenuFixture::WriteStrings(const std::map<std::string, std::string>& strings)
{
    WriteAsset("strings.xml", StringSheet({strings.begin(), strings.end()}));
}

void MenuFixture::StartMenus()
{
    // The real display reports its mode before the first idle event.
    Open();
    platform->SetDisplayMode(800, 600, false);
    TypesUntilIdle();
    SetGameSettings();
    MakeShell();
    RegisterWindowTypes(Manager(), MenusWindowTypes());
    RegisterWindowTypes(Manager(), ScreenWindowTypes());
}

TWindow* MenuFixture::Find(const std::string& name)
{
    TWindow* root = Manager().GetRootWindow();
    // Null as well while the manager has no root window yet.
    return root ? root->FindChild(name.c_str()) : nullptr;
}
