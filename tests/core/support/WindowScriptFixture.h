#pragma once

#include <string>
#include <vector>

#include "tests/core/support/ScriptAssets.h"
#include "tests/core/support/WindowFixture.h"

class TWindowScript;

// The window manager of WindowFixture with a real window script installed,
// and script files read through the file layer from an asset tree of the
// test's own.
class WindowScriptFixture : public WindowFixture, public ScriptAssets {
protected:
    WindowScriptFixture();
    ~WindowScriptFixture() override;

    // Runs the text as the window manager does (in the top modal window).
    void Run(const std::string& text);
    // The global's value as the script's tostring shows it.
    std::string Global(const std::string& name);
    // Time moves on, the platform's task list runs the window script when it
    // is due, and the manager has its idle event.
    void Pass(uint32_t afterMs = 1);
    // The lines of the log that contain the text.
    std::vector<std::string> LogLinesWith(const std::string& text) const;

    TWindowScript* script = nullptr;
};
