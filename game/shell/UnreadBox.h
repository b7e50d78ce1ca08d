#pragma once

#include <cstdint>

#include "core/base/String.h"

// A box that opened by itself after an event, kept unread in the saved game
// until the player closes it, under its progress key: the scenario's id and
// a name ("<id> <name>"), which the box's read mark empties.

// Keeps the box unread; the read mark its box's table takes.
TString KeepBoxUnread(const char* key, int32_t scenario, const TString& name);
// The name kept unread for the scenario; empty for none.
TString UnreadBoxOf(const char* key, int32_t scenario);
