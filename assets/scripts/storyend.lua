-- Opened by the splash window when a story sequence that leads on ends
-- (its next screen is this script): this window goes, and the screen the
-- sequence leads to (scripts/splashwindow.lua records it) takes the place
-- of the screen the story was told over, rather than stacking on it.
local leadsTo = gStoryLeadsTo
gStoryLeadsTo = nil
PopModal( "scripts/storyend.lua" )
if leadsTo then GoToScreen( leadsTo ) end
