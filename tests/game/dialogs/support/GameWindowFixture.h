#pragma once
// The game's windows made by the platform's window script on the soft
// device: the game object, the profiles and a new game's progress keys, the
// shell's window types with the dialogs', the maps', the overlay's and the
// scenes' (in the game's order), a string table and pictures that the test gives, script text
// run in the root screen, timer ticks on the fake clock, and frames for
// golden pictures. Texts are drawn in the built-in font.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/windows/Screen.h"
#include "core/windows/Window.h"
#include "core/windows/WindowManager.h"
#include "tests/support/SoftRenderFixture.h"

class CGameMain;

class GameWindowFixture : public SoftRenderFixture {
protected:
    void TearDown() override;

    // Starts the platform with a display of the size and a string table of
    // the labels' texts, then the game.
    void StartGame(int width, int height, const std::vector<std::pair<std::string, std::string>>& strings = {});

    CGameMain& Game();
    TWindowManager& Manager();

    // A PNG picture of one colour (ARGB), found by the name.
    void AddPicture(const std::string& name, int width, int height, uint32_t argb);
    // A picture of its own pixels.
    void AddPicture(const std::string& name, int width, int height, const std::function<uint32_t(int x, int y)>& argb);
    // A file of the text, found by the name.
    void AddFile(const std::string& name, const std::string& text);
    // An animation description "anims/<name>.xml" of the frame count, each
    // frame 10 x 20 pixels of the sheet, frame i in colour(i); its default
    // script plays every frame once.
    void AddAnimation(const std::string& name, int frameCount, const std::function<uint32_t(int frame)>& colour);
    // Runs the text in the top modal window.
    void Run(const std::string& text);
    // A global of the window script as text ("nil" when unset).
    std::string Global(const char* name);
    // The window of the name below the root, when it is of the class.
    template <class T> T* Find(const char* name)
    {
        TWindow* window = Manager().GetRootWindow() ? FindWindow(name) : nullptr;
        return window && window->IsKindOf(T::ClassId()) ? static_cast<T*>(window) : nullptr;
    }
    TWindow* FindWindow(const char* name);
    // Whether the window of the name exists and is shown.
    bool Shown(const char* name);
    // Every window of the root screen goes.
    void CloseAll();
    // The clock moves on and the window manager runs its tasks once.
    void Idle(uint32_t ms);
    void Click(int32_t x, int32_t y);
    void Press(int32_t x, int32_t y);
    void Release(int32_t x, int32_t y);
    void Move(int32_t x, int32_t y);
    // A typed character (Enter is 13, Escape 27).
    void Key(char character);
    // One frame of the window manager, whatever changed.
    void DrawWindows();
    // A game progress value.
    void SetState(const char* key, const char* value);

private:
    void Event(uint32_t type, int32_t x, int32_t y);

    std::vector<std::string> mNames;
    std::vector<std::unique_ptr<std::string>> mFiles;
};
