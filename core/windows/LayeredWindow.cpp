/*
 * Keeps lists of child pointers beside the base window's own children and switches layers through
 * the visible flag. The selected layer also decides where AddChild files a new child, so callers
 * select a layer before filling it.
 */
#include "core/windows/LayeredWindow.h"

#include <algorithm>

#include "core/base/Log.h"
#include "core/windows/WindowClearFlags.h"
#include "core/windows/WindowManager.h"

TLayeredWindow::TLayeredWindow(uint32_t layerCount) : mLayerCount(layerCount), mLayers(layerCount) {}

TClassId TLayeredWindow::ClassId() { return ClassIdOf(&TLayeredWindow::ClassId); }

bool TLayeredWindow::AddChild(TWindow* child, bool activate)
{
    // A child that the base refuses enters no layer.
    if (!TWindow::AddChild(child, activate))
        return false;
    if (mCurrentLayer == kAllLayers) {
        for (std::list<TWindow*>& layer : mLayers)
            layer.push_back(child);
    } else if (mCurrentLayer < mLayerCount) {
        mLayers[mCurrentLayer].push_back(child);
    }
    return true;
}

TWindow* TLayeredWindow::RemoveChild(TWindow* child)
{
    // The lists do not own the windows. Clearing the entries here keeps SelectLayer from touching
    // a child that has since been deleted.
    TWindow* previous = TWindow::RemoveChild(child);
    for (std::list<TWindow*>& layer : mLayers)
        if (const auto entry = std::find(layer.begin(), layer.end(), child); entry != layer.end())
            layer.erase(entry);
    return previous;
}

void TLayeredWindow::SelectLayer(uint32_t layer)
{
    // Selecting the current layer again changes nothing, so children added since keep the
    // visibility they have.
    if (layer == mCurrentLayer)
        return;
    if (layer != kAllLayers && layer >= mLayerCount) {
        TraceLog("TLayeredWindow::SelectLayer: no layer %u in %u layers", layer, mLayerCount);
        return;
    }
    mCurrentLayer = layer;
    const uint32_t shown = layer == kAllLayers ? 0 : layer;
    // Hiding comes first because a child may be in several layers; the other way round would hide
    // the windows just shown.
    TWindowClearFlags hide(~static_cast<uint32_t>(kWindowVisible), false);
    VisitChildren(hide, false);
    // Needed for kAllLayers on a window with no layers, where even layer 0 does not exist.
    if (shown < mLayerCount)
        for (TWindow* window : mLayers[shown])
            window->SetFlags(window->GetFlags() | kWindowVisible);
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}
