#pragma once

class TWindow;

// The map button of a bar ("OpenMap", the scenes' panel and the mini-games'
// bar alike), shown while the game offers the travel map, and its greyed
// twin ("OpenMapDisabled") in its place while it does not, so that the bar
// shows no empty slot.
void ShowMapButtonOf(TWindow& bar);
