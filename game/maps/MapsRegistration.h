#pragma once

class TWindowManager;

// The window types of the chapter map ("MapsWindow") and the travel map
// ("MapsWnd"), registered after the shell's, whose stand-ins they replace.
void RegisterMaps(TWindowManager& manager);
