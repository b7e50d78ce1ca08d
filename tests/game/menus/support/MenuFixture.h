#pragma once
// The menus on the shell's fixture: the game's window types with the menus'
// own registered over the shell's placeholders, strings written as the
// string table's file, and windows found by name below the root screen.

#include <map>
#include <string>

#include "tests/game/shell/support/ShellFixture.h"

#include "core/windows/Window.h"

class MenuFixture : public ShellFixture {
protected:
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
};
