#pragma once

#include <string>
#include <vector>

#include "core/graphics/FontCache.h"
#include "core/windows/Window.h"
#include "tests/core/support/WindowScriptFixture.h"

// Text windows and edits made by the window script in the root modal
// window, in the default style's font "fonts/edit.mvec" at 10 points: the
// printable ASCII characters, "é" and U+1F600, each 10 pixels wide. The
// fallback "fonts/default.mvec" has "€" and U+FFFD; no font has "中".
// The text mode is on. Messages posted without a target are recorded.
class TextWidgetFixture : public WindowScriptFixture {
protected:
    TextWidgetFixture();
    ~TextWidgetFixture() override;

    // Runs "<type>{ name = '<name>', <style> }()" in the root and returns
    // the window of that name when it is of class T.
    template <class T> T* Make(const std::string& type, const std::string& name, const std::string& style)
    {
        Run(type + "{ name = '" + name + "', " + style + " }()");
        TWindow* window = root->FindChild(name.c_str());
        return window && window->IsKindOf(T::ClassId()) ? static_cast<T*>(window) : nullptr;
    }
    // Delivers the posted messages; those recorded since the last call, as
    // "type name".
    std::vector<std::string> TakeMessages();

    TFontCache fonts;
    std::vector<std::string> messages;
};
