#pragma once

#include "core/base/String.h"

// Where the scene and puzzle windows send their script texts
// ("DisplayDialog{...};", "SwapToModal('...')"): the window manager's
// script, or a sink put in its place.
class ISceneTextSink {
public:
    virtual ~ISceneTextSink() = default;
    virtual void Run(const TString& text) = 0;

    // Null puts the window manager's script back.
    static void SetInstance(ISceneTextSink* sink);
};

// Runs the text; nothing without a window script. A text may leave the
// screen: the caller then returns at once.
void RunSceneText(const TString& text);
