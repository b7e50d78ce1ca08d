/*
 * Changes a window's alpha once per call, either to a given value or by one step toward a target.
 * FadeWindow first limits the target, then tries the window as a text or image, and only if that
 * fails treats it as a button and goes through its children. No state is kept between calls, so a
 * fade advances only as often as the caller repeats it.
 */
#include "game/menus/FadeWindow.h"

#include <algorithm>

#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/menus/WinSpider.h"

namespace {

// The alpha after one step from the current one, held at the target.
float Step(float current, float step, float target, bool rising, bool& reached)
{
    if (rising) {
        const float next = current + step;
        // Overshoot is cut off: 0.99 with a step of 0.02 and a target of 1 gives exactly 1 and
        // sets reached.
        if (next >= target) {
            reached = true;
            return target;
        }
        return next;
    }
    const float next = current - step;
    if (next <= target) {
        reached = true;
        return target;
    }
    return next;
}

// The parameter alpha is the new value when absolute and the step when relative.
float Fade(float current, float alpha, bool& reached, bool relative, float target, bool rising)
{
    if (!relative) {
        reached = true;
        return alpha;
    }
    return Step(current, alpha, target, rising, reached);
}

// A text or an image; false for any other window.
bool FadeWidget(TWindow* window, float alpha, float& result, bool& reached, bool relative, float target, bool rising)
{
    if (window->IsKindOf(TText::ClassId())) {
        auto* text = static_cast<TText*>(window);
        result = Fade(text->GetAlpha(), alpha, reached, relative, target, rising);
        text->SetTextAlpha(result);
        return true;
    }
    if (TImage* image = TImage::CastFromWindow(window)) {
        result = Fade(image->GetAlpha(), alpha, reached, relative, target, rising);
        image->SetAlpha(result);
        return true;
    }
    return false;
}

}  // namespace

// reached is set to true here but never to false, so the caller must pass it in as false.
void FadeWindow(TWindow* window, float& alpha, bool& reached, bool relative, float target, bool rising)
{
    if (!window)
        return;
    if (relative)
        target = rising ? std::min(target, 1.0f) : std::max(target, 0.0f);
    // Starting from alpha means that a window with nothing to fade hands the caller's value back
    // unchanged.
    float result = alpha;
    if (!FadeWidget(window, alpha, result, reached, relative, target, rising) && window->IsKindOf(TButton::ClassId())) {
        CWinSpider spider;
        window->VisitChildren(spider, false);
        // alpha itself is not changed in the loop, so each child moves by the same step; result
        // ends as the alpha of the last text or image child.
        for (TWindow* child : spider.windows)
            FadeWidget(child, alpha, result, reached, relative, target, rising);
    }
    alpha = result;
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}
