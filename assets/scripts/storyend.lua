-- Opened by the splash window when a story sequence that leads on ends
-- (its next screen is this script): the screen the sequence leads to, as
-- scripts/splashwindow.lua records it.
if gStoryLeadsTo then GoToScreen( gStoryLeadsTo ) end
