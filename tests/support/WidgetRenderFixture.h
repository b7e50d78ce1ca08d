#pragma once
// Widgets built by the platform's window script from script tables and
// drawn by its window manager on the soft device, for golden pictures of
// their looks: a root window filled with one colour, pictures made by the
// test as PNG files the texture loader finds by name, and script text run
// in the root window.

#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "tests/support/SoftRenderFixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class WidgetRenderFixture : public SoftRenderFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    // The screen's size; a fixture may set another in its constructor.
    int screenWidth = kWidth;
    int screenHeight = kHeight;

    void SetUp() override;
    void TearDown() override;

    // A PNG of the ARGB pixels under the file name: RGBA, or RGB with the
    // alpha dropped.
    void AddPicture(const std::string& name, int width, int height, const std::function<uint32_t(int x, int y)>& argb,
                    bool alpha = true);
    // Runs the text in the root window, as the window manager runs scripts.
    void Run(const std::string& text);
    // The global's value as text ("nil" for none, "?" for a value that is
    // not a string, number or boolean).
    std::string Global(const std::string& name);
    // The window of the name under the root; null when none.
    TWindow* Find(const std::string& name);
    // One frame of the window manager, whatever changed.
    void DrawWindows();

    TWindowManager* manager = nullptr;
    TModalWindow* root = nullptr;

private:
    std::vector<std::string> mNames;
    std::vector<std::unique_ptr<std::string>> mFiles;
};
