#pragma once

#include <algorithm>
#include <cstddef>

#include "core/windows/Window.h"

// The class name a placeholder stands for, as a template argument.
template <size_t N> struct TPlaceholderClass {
    constexpr TPlaceholderClass(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};

// A plain window standing in for a game window class that is not built yet;
// it logs the class it stands for.
TWindow* MakePlaceholderWindow(const char* className);

// The creator of the placeholder of one class: one function per class, so
// that each class keeps an identity of its own.
template <TPlaceholderClass Class> TWindow* CreatePlaceholderWindow() { return MakePlaceholderWindow(Class.name); }
