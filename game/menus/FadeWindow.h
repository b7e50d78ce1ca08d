#pragma once

class TWindow;

// Sets or steps the alpha of a window: the text colour of a text, the alpha
// of an image, and for a button those of its text and image children.
// Other windows are left alone.
//
// Absolute (relative false): alpha is the value set; reached becomes true.
// Relative: alpha is the step by which the window's alpha moves toward the
// target (at most 1 when rising, at least 0 when falling); reached becomes
// true when the target is met. Either way alpha comes back holding the
// alpha the window now has.
void FadeWindow(TWindow* window, float& alpha, bool& reached, bool relative, float target, bool rising);
