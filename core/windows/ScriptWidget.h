#pragma once

#include <memory>

#include "core/base/String.h"

class TLuaFunction;
class TWindow;

// What the window script's functions ask of widgets: text windows and
// buttons show a label, buttons keep a toggle state and take a script
// command, images show a picture. A widget class implements it beside
// TWindow; each operation answers false where the widget has no such thing.
class IScriptWidget {
public:
    virtual ~IScriptWidget() = default;

    virtual bool GetLabel(TString&) const { return false; }
    virtual bool SetLabel(const TString&) { return false; }
    virtual bool GetToggleState(bool&) const { return false; }
    virtual bool SetToggleState(bool) { return false; }
    // Takes the command when it returns true.
    virtual bool SetCommand(std::unique_ptr<TLuaFunction>&) { return false; }
    // The picture of the file (none when it does not load) at the scale.
    virtual bool SetImage(const TString&, float) { return false; }
    virtual bool HasImage() const { return false; }

    // Null for null and for a window that is not such a widget.
    static IScriptWidget* FromWindow(TWindow* window);
};
