#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "core/windows/Window.h"

// A window whose children are sorted into numbered layers, of which one is
// shown at a time (the base of buttons: one layer per look). A child added
// while all layers are selected belongs to every layer.
class TLayeredWindow : public TWindow {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFF;

    explicit TLayeredWindow(uint32_t layerCount);

    static TClassId ClassId();
    TW_WINDOW_CLASS(TLayeredWindow, TWindow)

    bool AddChild(TWindow* child, bool activate) override;
    // The child's first entry leaves each layer.
    TWindow* RemoveChild(TWindow* child) override;

    // Shows the layer's windows and hides every other child; the layer is
    // below the layer count, or kAllLayers (which shows layer 0's windows).
    void SelectLayer(uint32_t layer);
    uint32_t GetCurrentLayer() const { return mCurrentLayer; }
    uint32_t GetLayerCount() const { return mLayerCount; }

private:
    uint32_t mCurrentLayer = 0;
    const uint32_t mLayerCount;
    std::vector<std::list<TWindow*>> mLayers;
};
