-- The professor's notes, opened over any screen as
-- DisplayDialog{ "scripts/profnotes.lua" }: the book lies open in the
-- middle of the screen on the pages the scenes have written into it
-- ("AddTextNotesContent", "AttachContent"), two at a time, and its brass
-- studs turn the pages; its plate below closes it, and so do Enter, Escape
-- and a click beside the book once its first half second is over: the
-- player opened the notes himself, and a click away from them is his. The
-- binding is wider than the notes window on
-- every side, so it lies under the window as a picture of its own rather
-- than as the window's background.
MakeDialog{
  name = "ProfNotesDlg",
  Bitmap{ name = "shade", image = "images/backgrounds/notes/shade", alpha = true },
  Bitmap{ name = "cover", x = 212, y = 144, image = "images/backgrounds/notes/cover" },
  ProfNotes{ name = "ProfNotes", x = 232, y = 164, w = 560, h = 440,
    -- the open book's two pages, then the left and right half pages that turn
    sprites = {
      { "images/backgrounds/notes/left", 0, 0, 0 },
      { "images/backgrounds/notes/right", 280, 0, 0 },
      { "images/backgrounds/notes/turnleft", 0, 0, 1 },
      { "images/backgrounds/notes/turnright", 280, 0, 1 },
    },
    Button{ name = "prev", x = 8, y = 394,
      graphics = { "images/backgrounds/notes/prev", "images/backgrounds/notes/prev", "images/backgrounds/notes/prev_over" },
      command = function() PrevPage() end },
    Button{ name = "next", x = 512, y = 394,
      graphics = { "images/backgrounds/notes/next", "images/backgrounds/notes/next", "images/backgrounds/notes/next_over" },
      command = function() NextPage() end },
  },
  PlateButton{ name = "close", label = "notes_close", x = 422, y = 692, scale = 0.75,
               command = function() CloseWindow() end },
  BoxGuard{ button = "close", plate = "ProfNotes", beside = true },
}
