#pragma once
// The menus on the shell's fixture: the real display over the soft device
// (so that pictures load), the game's window types with the menus' own
// registered over the shell's placeholders, strings and pictures written
// into the asset tree, and windows found by name below the root screen.

#include <map>
#include <cstdint>
#include <string>

#include "host/graphics/device/SoftGraphicsDevice.h"
#include "host/graphics/presenters/MemoryPresenter.h"
#include "tests/game/shell/support/ShellFixture.h"

#include "core/windows/Window.h"

class MenuFixture : public ShellFixture {
protected:
    std::unique_ptr<IPlatformDisplay> MakeDisplay(IDisplayPlatform& platform) override;
    // A PNG picture of one colour (ARGB) in the asset tree; before StartMenus.
    void WritePicture(const std::string& name, int width, int height, uint32_t argb);
    // The string table's file, label to text; written before StartMenus.
    void WriteStrings(const std::map<std::string, std::string>& strings);
    // The shell, then the menus' window types.
    void StartMenus();
    // The window of the name anywhere below the root screen; null for none.
    TWindow* Find(const std::string& name);
    template <class T> T* FindAs(const std::string& name)
    {
        TWindow* window = Find(name);
        return window && window->IsKindOf(T::ClassId()) ? static_cast<T*>(window) : nullptr;
    }

    TSoftGraphicsDevice device{std::make_shared<TMemoryPresenter>(&windows)};
};
