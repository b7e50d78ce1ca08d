#pragma once

class TWindowManager;

// The window types of the windows that open over a screen: the text box,
// the help box, the instructions, the notes and the options. Registered
// after the shell's, whose stand-ins of these names they replace.
void RegisterDialogs(TWindowManager& manager);
