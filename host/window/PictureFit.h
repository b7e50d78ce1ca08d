#pragma once
// Where the game's picture shows in a window of another size (a full-screen
// window covering a desktop larger than the display mode the game asked
// for): scaled by one factor both ways, as large as fits, centred, the rest
// left as bars. A pointer over the window is taken back to the picture's
// pixel under it, so that clicks land where the player sees them.

struct TPictureFit {
    // The picture's size, and the part of the window it covers.
    int pictureWidth = 0, pictureHeight = 0;
    int x = 0, y = 0, width = 0, height = 0;

    // The picture as it is, at the window's corner.
    static TPictureFit Unscaled(int pictureWidth, int pictureHeight);
    // The picture fitted into the window.
    static TPictureFit Fit(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

    bool Scaled() const { return width != pictureWidth || height != pictureHeight; }
    // A window point to the picture's pixel under it; a point on a bar
    // falls outside the picture, as a point outside a window's client area
    // does. Unchanged before any picture was fitted.
    void ToPicture(int& px, int& py) const;
    // A picture pixel to the window point at its middle.
    void ToWindow(int& px, int& py) const;
};
