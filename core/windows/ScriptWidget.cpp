/*
 * Cross-casts at run time, as TWindow and IScriptWidget share no base.
 */
#include "core/windows/ScriptWidget.h"

#include "core/windows/Window.h"

IScriptWidget* IScriptWidget::FromWindow(TWindow* window) { return dynamic_cast<IScriptWidget*>(window); }
