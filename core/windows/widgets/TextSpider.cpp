/*
 * Puts an edit into the group of another edit, returning false once it has joined and true to keep
 * looking.
 */
#include "core/windows/widgets/TextSpider.h"

#include <algorithm>

#include "core/windows/widgets/TextEdit.h"

bool TextSpider::Visit(TWindow* child)
{
    if (!child->IsKindOf(TTextEdit::ClassId()))
        return child->VisitChildren(*this, false);
    auto* edit = static_cast<TTextEdit*>(child);
    if (edit == mEdit || !edit->mGroup)
        return true;
    TTextEdit::TGroup& group = *edit->mGroup;
    // A second push_back would list mEdit twice.
    if (std::find(group.begin(), group.end(), mEdit) != group.end())
        return true;
    mEdit->mGroup = edit->mGroup;
    group.push_back(mEdit);
    return false;
}
