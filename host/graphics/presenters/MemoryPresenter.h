#pragma once
// The headless presenter: what a window would show is kept as a picture in
// memory. Windowed, the picture is the part of the primary surface under the
// window's client area (placed by the window system when one is given, else
// the whole primary); full screen, the whole primary. Only the pixels that
// differ from the picture's are taken as changed: a frame that redraws the
// same scene around a small animation changes a few rectangles of it. When
// the device tells where the pixels may differ, only there are they
// compared.

#include "host/graphics/presenters/Presenter.h"
#include "host/window/WindowSystem.h"

#include <vector>

class TMemoryPresenter : public IPresenter {
public:
    explicit TMemoryPresenter(IWindowSystem* windows = nullptr) : mWindows(windows) {}

    void SetFullScreen(HWND window, bool fullScreen, int width, int height) override;
    void Present(HWND window, bool fullScreen, const TPixelBuffer& primary, const RECT& area,
                 TPresentChanges* changes = nullptr) override;
    TArgbImage Screenshot() override { return mImage; }
    uint32_t PresentCount() override { return mTally.presents; }
    TPresentTally Tally() override { return mTally; }

    // Rows of the picture taken together in one changed rectangle.
    static constexpr int kBandRows = 16;

protected:
    // A present reached the picture: its pixels changed inside 'changed'
    // (picture coordinates; none when the present brought the same pixels),
    // at most one rectangle for each band of kBandRows rows.
    virtual void Show(HWND window, bool fullScreen, const std::vector<RECT>& changed);
    const TArgbImage& Image() const { return mImage; }

private:
    // The window's client area in screen coordinates.
    RECT WindowArea(HWND window, const TPixelBuffer& primary) const;
    // Pixels [left, right) of the picture's row y changed.
    void NoteChange(int y, int left, int right);
    // Compares and takes pixels [left, right) of the primary's row y.
    void TakeRow(const TPixelBuffer& primary, const RECT& shown, int y, int left, int right, bool whole);

    IWindowSystem* mWindows;
    TArgbImage mImage;
    TPresentTally mTally;
    // The primary's bytes under the picture at the last present.
    std::vector<uint8_t> mRaw;
    TPixelLayout mRawLayout{};
    RECT mShown{};  // where on the primary the picture was taken last
    std::vector<RECT> mChanged;
};
