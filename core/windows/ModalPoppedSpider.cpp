/*
 * Recurses with a new spider at each level; true keeps siblings coming.
 */
#include "core/windows/ModalPoppedSpider.h"

#include "core/windows/Window.h"

bool TModalPoppedSpider::Visit(TWindow* child)
{
    TModalPoppedSpider children;
    child->VisitChildren(children, false);
    child->OnModalPopped();
    return true;
}
