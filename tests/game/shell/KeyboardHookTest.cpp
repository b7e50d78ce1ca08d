// The game's watch on the keys, as the platform calls it for each key
// pressed: Windows+L minimises the game window, any key while Control and
// Delete are held saves the player's game at once, Control alone does
// nothing, and every key still reaches the game.

#include <filesystem>

#include <gtest/gtest.h>

#include "core/runtime/Platform.h"
#include "core/settings/Prefs.h"
#include "game/shell/GameMain.h"
#include "game/shell/KeyboardHook.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

class KeyboardHook : public ShellFixture {
protected:
    void SetUp() override
    {
        StartShell();
        platform->SetTitle("Tarnwick Trail");
        SetWindowTitle("Tarnwick Trail");
        platform->SetKeyDownHook(&LowLevelKeyboardHook);
        Profiles().CreateNewUser("Ann");
        saveFile = UserFile(Profiles().GetPrefs().GetUserString("SaveFileName", "", 0).CStr());
        windows.calls.clear();
    }

    // The keys pressed in order; then the key events the game reads.
    std::vector<uint32_t> Press(std::initializer_list<uint32_t> keys)
    {
        for (uint32_t key : keys)
            windows.PressKey(main, key);
        std::vector<uint32_t> read;
        for (TPlatformEvent event = Next(); event.type != TPlatformEvent::Idle; event = Next())
            if (event.type == TPlatformEvent::KeyDown)
                read.push_back(event.param);
        for (uint32_t key : keys)
            windows.ReleaseKey(main, key);
        TypesUntilIdle();
        return read;
    }
    // A window was shown minimised.
    bool Minimised()
    {
        for (const std::string& call : windows.calls)
            if (call.rfind("ShowWindow ", 0) == 0 && call.size() > 2 && call.substr(call.size() - 2) == " 6")
                return true;
        return false;
    }

    std::string saveFile;
};

TEST_F(KeyboardHook, WindowsAndLMinimisesTheGameWindowAndPassesTheKeyOn)
{
    EXPECT_EQ(Press({VK_LWIN, 'L'}).back(), uint32_t('L'));
    EXPECT_TRUE(Minimised());
    EXPECT_FALSE(std::filesystem::exists(saveFile));
}

TEST_F(KeyboardHook, ControlAndDeleteSaveAtOnceAndPassTheKeyOn)
{
    windows.PressKey(main, VK_LCONTROL);
    windows.PressKey(main, VK_DELETE);
    EXPECT_TRUE(std::filesystem::exists(saveFile));
    EXPECT_FALSE(Minimised());
    std::vector<uint32_t> read;
    for (TPlatformEvent event = Next(); event.type != TPlatformEvent::Idle; event = Next())
        if (event.type == TPlatformEvent::KeyDown)
            read.push_back(event.param);
    EXPECT_EQ(read.back(), uint32_t(TPlatformEvent::DeleteKey));
}

TEST_F(KeyboardHook, ControlAloneOrLAloneDoesNothing)
{
    Press({VK_RCONTROL, 'A'});
    Press({'L'});
    EXPECT_FALSE(std::filesystem::exists(saveFile));
    EXPECT_FALSE(Minimised());
}

}  // namespace
