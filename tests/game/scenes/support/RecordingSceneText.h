#pragma once
// The scene windows' script texts, kept in order; while it lives it takes
// the place of the window manager's script, and hands each text on to it
// when asked (a swap that really leaves the screen). A box's read mark
// (", read={KEY, VALUE}") is kept apart from its text, and the player reads
// each box before the scene's next tick: its key is set as it is recorded,
// unless the boxes are left unread.

#include <string>
#include <vector>

#include "game/scenes/SceneText.h"

class TRecordingSceneText : public ISceneTextSink {
public:
    TRecordingSceneText() { SetInstance(this); }
    ~TRecordingSceneText() override { SetInstance(nullptr); }

    void Run(const TString& text) override;
    // The texts since the last call, joined by " | " ("" for none).
    std::string Take();

    std::vector<std::string> texts;
    bool forward = false;
    bool leaveBoxesUnread = false;
};
