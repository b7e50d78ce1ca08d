#pragma once

class TWindow;

// The answer to a click on a map's place that the click does not enter (a
// place done or left behind, or one still shut): the label's words in the
// game's text popup over the map, which a click anywhere closes, as an
// answer to the player's own click.
void SayWhyThePlaceIsNotEntered(TWindow* map, const char* label);
