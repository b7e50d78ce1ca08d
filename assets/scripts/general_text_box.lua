-- The game's text popup, opened as
-- DisplayDialog{ "scripts/general_text_box.lua", body = LABEL }: the label's
-- text (with its arguments arg1 and arg2, when given) page by page on a plate in the middle of the screen, while the scene
-- behind it keeps running. The button turns the page, and closes the popup
-- once the text is over; Enter and Escape press it. Words that opened by
-- themselves (a scene's, a notice of the game's own) take clicks only on
-- their button, so that a click meant for the scene does not close them
-- unseen; words that answer the player's own click on something
-- (asked = true) take a click anywhere, on the plate or beside it, as their
-- button. Clicks and keys in the popup's first half second are ignored, as
-- in every box over a screen (its "BoxGuard").
--
-- A dialog that a scene offers again and again while its condition holds
-- names the screen its close leads to, leadsTo = SCREEN ID: closing it then
-- swaps that screen in for the scene, so the dialog cannot come back (a
-- puzzle's finish names it nextScenarioId). While a preload runs the game
-- answers no screen, and the popup only closes.
local leadsTo = gDialogTable.leadsTo or gDialogTable.nextScenarioId
-- Words that opened by themselves name their mark (MarkRead): set as the
-- popup closes, not as it opens.
local read = gDialogTable.read
-- A popup over a picture the player has just made whole (low = true) sits
-- at the bottom of the screen, so that the picture stays in sight above it.
local kTop = gDialogTable.low and 444 or 224
-- "Next" and "isEnd" answer for the text box made last: a popup opened
-- over this one takes them over, so the button keeps this box's own.
local turnPage, textIsOver

local function pressNext()
  turnPage()
  if textIsOver() then
    MarkRead( read )
    CloseDialogLeadingTo( leadsTo )
  end
end

-- The scene and its bar stay bright around the plate: a click there on an
-- answer (on an item in the bar, say) would otherwise be lost without a
-- sign, and the player would click again and again; the guard takes it as
-- a click on the plate's button. Words that opened by themselves take none.
MakeDialog{
  name = "GeneralTextBoxDlg",
  GeneralTextBox{ name = "textbox", dialogTxt = gDialogTable.body, dialogArg1 = gDialogTable.arg1,
    dialogArg2 = gDialogTable.arg2, asked = gDialogTable.asked, x = 252, y = kTop, w = 520, h = 320,
    Bitmap{ image = "images/backgrounds/main/textbox" },
    Text{ name = "popupbody", x = 40, y = 36, w = 440, h = 190 },
    PlateButton{ name = "next_close", label = "textbox_next", x = 140, y = 244, command = pressNext },
  },
  BoxGuard{ button = "next_close", plate = "textbox", beside = gDialogTable.asked },
}
turnPage, textIsOver = Next, isEnd
