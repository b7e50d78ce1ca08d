#pragma once

#include "core/base/String.h"
#include "core/windows/ModalWindow.h"

// A modal message dialog whose content and behaviour come from a script
// file. Activation fills "gDialogTable" with the body and title, runs the
// file, and starts "gDialogFunction" in the window script, which waits until
// this dialog's close message (sent when it is popped) arrives.
class TDialog : public TModalWindow {
public:
    TDialog(const TString& scriptFile, const TString& body, const TString& title);

    static TClassId ClassId();
    TW_WINDOW_CLASS(TDialog, TModalWindow)

    bool Activate() override;
    // "http=" and an address opens the address; the message is taken even
    // when the address is empty.
    bool OnMessage(TMessage* message) override;

    const TString& GetScriptFile() const { return mScriptFile; }

private:
    TString mScriptFile;
    TString mBody;
    TString mTitle;
};
