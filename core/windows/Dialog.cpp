/*
 * Prepares the script side of a dialog before the modal activation and turns link messages into
 * opened addresses. Without a window manager or script host, activation skips the script and still
 * goes on as a plain modal window.
 */
#include "core/windows/Dialog.h"

#include "core/runtime/Platform.h"
#include "core/script/LuaFunction.h"
#include "core/script/ScriptQuote.h"
#include "core/script/ScriptValues.h"
#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"

TDialog::TDialog(const TString& scriptFile, const TString& body, const TString& title)
    : mScriptFile(scriptFile), mBody(body), mTitle(title)
{}

TClassId TDialog::ClassId() { return ClassIdOf(&TDialog::ClassId); }

bool TDialog::Activate()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    IWindowScriptHost* script = manager ? manager->GetScript() : nullptr;
    // The order matters: the table is filled before the file that can read it runs, and
    // gDialogFunction is defined after the file, so this definition replaces one of the same name
    // from the file.
    if (script) {
        // Body and title are data: quoted, whatever brackets or quotes they hold.
        script->DoLuaString(" gDialogTable.body=" + QuoteScriptString(mBody) +
                            "; gDialogTable.title=" + QuoteScriptString(mTitle) + ";");
        script->RunScript(mScriptFile);
        script->DoLuaString("function gDialogFunction() WaitForCloseMessage(" + QuoteScriptString(GetIdString()) +
                            "); end;");
        // TLuaFunction is given only the state, so the function is pushed right before it is
        // built.
        PushGlobal(script->GetState(), "gDialogFunction");
        manager->SendScriptMessage(nullptr, new TLuaFunction(script->GetState()));
    }
    return TModalWindow::Activate();
}

bool TDialog::OnMessage(TMessage* message)
{
    const TString& name = message->GetName();
    if (name.Substring(0, 5) != "http=")
        return TModalWindow::OnMessage(message);
    const TString address = name.Substring(5);
    if (address.Length() != 0)
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->OpenUrl(address);
    return true;
}
