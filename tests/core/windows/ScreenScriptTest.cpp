// Real screen scripts, run through the window manager headless.

#include <string>

#include <gtest/gtest.h>

#include "core/windows/Dialog.h"
#include "core/windows/Message.h"
#include "core/windows/WindowScript.h"
#include "tests/core/support/WindowScriptFixture.h"

namespace {

// Runs small Lua screen scripts through the window manager and checks what ends up in the top
// modal window. The constructor writes the scripts as assets and starts the main loop, which opens
// the modal window "screen", fills it from the title script and then waits for messages. Tests
// post button presses, let the manager make passes and look for the named windows that the scripts
// build. Every test relies on the loop already waiting when its body starts.
class ScreenScript : public WindowScriptFixture {
protected:
    ScreenScript()
    {
        WriteAsset("scripts/mainloop.lua", R"(
return function()
  PushModal( "screen" )
  SwapToModal( "scripts/title.lua" )
  while true do
    local m = WaitForMessage()
    if m and m.type == kButtonPress then
      if m.name == "play" then SwapToModal( "scripts/game.lua" )
      elseif m.name == "broken" then SwapToModal( "scripts/broken.lua" )
      elseif m.name == "options" then
        gDialogResult = DisplayDialog{ "scripts/confirm.lua", body = "Leave [[now]]?" }
      end
    end
  end
end
)");
        WriteAsset("scripts/title.lua", R"(
MakeDialog{
  Window{ name = "title", w = 800, h = 600,
    Window{ name = "play", x = 10, y = 10, w = 100, h = 30 },
    Window{ name = "options", x = 10, y = 50, w = 100, h = 30 },
  }
}
)");
        WriteAsset("scripts/game.lua", "MakeDialog{ Window{ name = 'board', w = 800, h = 600 } }\n");
        // The window takes the dialog's body text as its name, so a test can look for the text
        // with FindChild.
        WriteAsset("scripts/confirm.lua", "MakeDialog{ Window{ name = gDialogTable.body, w = 300, h = 200 } }\n");
        WriteAsset("scripts/broken.lua", "MakeDialog{ Window{ name = 'half', w = 8, h = 8 } }\nlocal v\nv.field = 1\n");
        // The loop never ends by itself, so RunScript can return only because the script is
        // suspended in its wait. The assets must be written first, since the loop loads the title
        // at once.
        EXPECT_TRUE(manager->RunScript(root, "scripts/mainloop.lua"));
    }

    void Press(const char* button)
    {
        manager->PostMessage(new TMessage(kButtonPress, button, nullptr));
        Pass();
    }

    TModalWindow* Top() { return manager->GetTopModal(); }
};

TEST_F(ScreenScript, TheTitleSwapsToTheGameOnItsButton)
{
    ASSERT_EQ(Top()->GetName(), TString("screen"));
    EXPECT_NE(Top()->FindChild("play"), nullptr);

    Press("play");
    Pass();
    EXPECT_NE(Top()->FindChild("board"), nullptr);
    EXPECT_EQ(Top()->FindChild("title"), nullptr);
    EXPECT_EQ(Top()->GetName(), TString("screen"));
}

TEST_F(ScreenScript, ADialogReturnsItsResultWhenItCloses)
{
    TModalWindow* screen = Top();
    Press("options");
    ASSERT_NE(Top(), screen);
    EXPECT_NE(Top()->FindChild("Leave [[now]]?"), nullptr);

    // The return value is set while the dialog is still open; closing it then resumes the main
    // loop, whose DisplayDialog call yields 'yes'.
    Run("ModalReturn( 'yes' )");
    manager->PostMessage(new TMessage(kCloseWindow, "scripts/confirm.lua", nullptr));
    Pass();
    Pass();
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Global("gDialogResult"), "yes");

    // The main loop waits for the next button again.
    Press("play");
    EXPECT_NE(Top()->FindChild("board"), nullptr);
}

TEST_F(ScreenScript, AScriptErrorInAScreenIsReportedWithItsPlaceAndTheProgramGoesOn)
{
    Press("broken");
    EXPECT_EQ(LogLinesWith("broken.lua:3:").size(), 1u);
    EXPECT_NE(Top()->FindChild("half"), nullptr);
    // The main loop still answers the buttons: the next screen is built.
    Press("play");
    EXPECT_EQ(Top()->GetName(), TString("screen"));
    EXPECT_NE(Top()->FindChild("board"), nullptr);
    EXPECT_EQ(Top()->FindChild("half"), nullptr);
    // Still one line after another screen was built, so the failure is not reported again.
    EXPECT_EQ(LogLinesWith("broken.lua").size(), 1u);
}

TEST_F(ScreenScript, ADisplayedDialogRunsItsScriptWithQuotedTextsAndClosesByItsName)
{
    WriteAsset("scripts/notice.lua",
               "MakeDialog{ Window{ name = gDialogTable.body .. '|' .. gDialogTable.title, w = 9, h = 9 } }\n");
    TModalWindow* screen = Top();
    // The body holds a long-bracket end, a double quote and a newline, and the title an
    // apostrophe: each would end or break some form of Lua string if pasted into a script
    // unquoted.
    TDialog* dialog = manager->DisplayDialog("scripts/notice.lua", "a ]] b \" c\n", "it's", "notice");
    EXPECT_EQ(Top(), dialog);
    EXPECT_EQ(dialog->GetName(), TString("notice"));
    EXPECT_EQ(dialog->GetParent(), screen);
    EXPECT_NE(dialog->FindChild("a ]] b \" c\n|it's"), nullptr);
    EXPECT_TRUE(LogLinesWith("Lua error").empty());

    manager->DoPopModal("notice");
    Pass();
    Pass();
    EXPECT_EQ(Top(), screen);
    Press("play");
    EXPECT_NE(Top()->FindChild("board"), nullptr);
}

}  // namespace
