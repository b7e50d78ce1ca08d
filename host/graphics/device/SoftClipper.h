#pragma once
// A clipper of the soft device: it names the window whose client area a
// windowed primary surface shows. Blits onto a surface with a clipper may
// reach past the surface's edges; they are cut to it.

#include "host/graphics/api/DirectDraw.h"
#include "host/graphics/device/SoftShared.h"

#include <atomic>
#include <memory>

class TSoftClipper final : public IDirectDrawClipper {
public:
    explicit TSoftClipper(std::shared_ptr<TSoftShared> shared) : mShared(std::move(shared)) {}

    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override;
    HRESULT SetHWnd(uint32_t flags, HWND window) override;
    HRESULT GetHWnd(HWND* window) override;

    HWND Window() const { return mWindow; }

private:
    ~TSoftClipper() override = default;

    std::shared_ptr<TSoftShared> mShared;
    std::atomic<uint32_t> mRefs{1};
    HWND mWindow = 0;
};
