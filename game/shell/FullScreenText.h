#pragma once

// The options' "FullScreenText" toggle button, anywhere in the top modal
// window, set on or off; nothing without one or when it is not a button.
void ShowFullScreenText(bool on);
