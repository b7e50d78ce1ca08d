#pragma once

#include "core/windows/WindowSpider.h"

class TTextEdit;

// Looks through a modal window's windows, front to back and into the
// children of every window that is not an edit, for the first other edit
// that has a group without the searching edit, and makes the searching edit
// join that group. Edits that have no group yet are passed over: they join
// when they attach themselves.
class TextSpider : public TWindowSpider {
public:
    explicit TextSpider(TTextEdit* edit) : mEdit(edit) {}

    bool Visit(TWindow* child) override;

private:
    TTextEdit* mEdit;
};
