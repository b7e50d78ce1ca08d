/*
 * Keeps the shared state of the window tree: the modal stack with its top at the front, the focus,
 * the mouse captures, the message queue and the windows waiting for deletion. PushModal hangs a
 * new modal window under the current top, and PopModal takes it off and queues it through
 * DestroyWindow; DeleteDeadWindows deletes it later, so a popped window can still be used until
 * then. OnWindowDeleted and OnModalDeleted clear the links to a window that goes. Posted messages
 * wait for DeliverMessages, which offers untargeted ones to the listeners first and passes the
 * rest up the tree with SendMessage.
 */
#include "core/windows/WindowManager.h"

#include <algorithm>
#include <utility>

#include "core/graphics/Renderer.h"
#include "core/script/LuaFunction.h"
#include "core/windows/Dialog.h"
#include "core/windows/HoverHook.h"
#include "core/windows/LuaMessageWrapper.h"
#include "core/windows/Message.h"
#include "core/windows/MessageListener.h"
#include "core/windows/ModalPoppedSpider.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowScriptHost.h"

namespace {

TWindowManager* gInstance = nullptr;

bool IsInSubtree(const TWindow* window, const TWindow* top)
{
    for (const TWindow* w = window; w; w = w->GetParent())
        if (w == top)
            return true;
    return false;
}

bool IsNamed(const TWindow* window, const TString& name)
{
    return window->GetName() == name || window->GetIdString() == name;
}

}  // namespace

TWindowManager::TWindowManager(std::unique_ptr<IWindowManagerHost> host) : mHost(std::move(host))
{
    gInstance = this;
    // The query holds this, so the destructor has to unset it before the manager is gone.
    TRenderer::SetRootRectQuery([this] { return mRoot ? mRoot->GetRect() : TRect(); });
}

TWindowManager::~TWindowManager()
{
    for (TMessageListener* listener : mListeners)
        delete listener;
    mListeners.clear();
    mCaptures.clear();
    // PopModal only queues the windows, so DeleteDeadWindows has to follow. gInstance stays set to
    // the end, so destructors run here can still reach the manager through GetInstance.
    while (!mModalStack.empty())
        PopModal();
    DeleteDeadWindows();
    // OnWindowDeleted erases from mOverlayWindows; looping over a list swapped out beforehand
    // keeps the iteration valid.
    std::vector<TWindow*> overlays;
    overlays.swap(mOverlayWindows);
    for (TWindow* window : overlays)
        delete window;
    for (TMessage* message : mMessages)
        delete message;
    mMessages.clear();
    mRenderTarget.reset();
    TRenderer::SetRootRectQuery(nullptr);
    gInstance = nullptr;
}

TWindowManager* TWindowManager::GetInstance() { return gInstance; }

void TWindowManager::SetScript(IWindowScriptHost* script)
{
    mScript = script;
    if (!script)
        return;
    if (TModalWindow* top = GetTopModal())
        script->PushWindow(top);
    mScriptFunctions.Bind<&TWindowManager::SetTopModalOnly>(script->GetState(), "SetTopModalOnly", this);
    mHost->AdoptTask(script->GetTask());
}

bool TWindowManager::RunScript(TWindow* window, const TString& fileName)
{
    if (!mScript)
        return false;
    mScript->PushWindow(window);
    const bool result = mScript->RunScript(fileName);
    mScript->PopWindow();
    return result;
}

void TWindowManager::DoLuaString(TWindow* window, const TString& text)
{
    if (!mScript)
        return;
    mScript->PushWindow(window);
    mScript->DoLuaString(text);
    mScript->PopWindow();
}

void TWindowManager::RegisterWindowType(const TString& name, TWindowCreator creator)
{
    if (mScript)
        mScript->RegisterWindowType(name, creator);
}

bool TWindowManager::SetScriptTextMode(bool on) { return mScript && mScript->SetTextMode(on); }

bool TWindowManager::GetScriptTextMode() const { return mScript && mScript->GetTextMode(); }

void TWindowManager::SendScriptMessage(TMessage* message, TLuaFunction* command)
{
    if (mScript) {
        mScript->QueueMessage(message, command);
        return;
    }
    delete message;
    delete command;
}

void TWindowManager::SetRootWindow(TModalWindow* window)
{
    mRoot = window;
    PushModal(window);
    TRenderer* renderer = TRenderer::GetInstance();
    const TRect viewport = renderer ? renderer->GetViewport() : TRect();
    window->SetSize(viewport.right - viewport.left, viewport.bottom - viewport.top);
    window->Activate();
}

TModalWindow* TWindowManager::GetTopModal() const { return mModalStack.empty() ? nullptr : mModalStack.front(); }

TDialog* TWindowManager::DisplayDialog(const TString& scriptFile, const TString& body, const TString& title,
                                       const TString& name)
{
    auto* dialog = new TDialog(scriptFile, body, title);
    dialog->SetName(name);
    PushModal(dialog);
    return dialog;
}

void TWindowManager::PushModal(TModalWindow* modal)
{
    mUnderMouse = nullptr;
    // The pointer is over the new window now, whatever lies below it.
    mPointerLeft = std::exchange(mPointerOver, {});
    TellPointerLeft();
    // OnCaptureLost may add or release captures; with the list swapped out first, that changes
    // mCaptures and not the list being walked.
    std::list<TWindow*> captures;
    captures.swap(mCaptures);
    for (TWindow* window : captures)
        window->OnCaptureLost();
    TModalWindow* previous = GetTopModal();
    mModalStack.push_front(modal);
    // The covered window's clock stands still from here; DoPopModal starts the clock of the window
    // it leaves on top.
    if (previous) {
        previous->AddChild(modal, false);
        previous->GetClock().Pause();
    }
    SetFocus(modal);
    if (mScript)
        mScript->SetCurrentWindow(modal);
    modal->Activate();
    // A width of 0 counts as not sized yet: under a parent of 800 by 600 the window becomes 800 by
    // 600, while a width set earlier is kept.
    if (TWindow* parent = modal->GetParent(); parent && modal->GetWidth() == 0)
        modal->SetSize(parent->GetWidth(), parent->GetHeight());
    Invalidate();
}

void TWindowManager::PopModal()
{
    TModalWindow* top = GetTopModal();
    if (!top)
        return;
    if (TWindow* parent = top->GetParent())
        parent->RemoveChild(top);
    // The window is only queued here, so the calls on top further down still reach a live object.
    DestroyWindow(top);
    mModalStack.pop_front();
    top->ClearTasks();
    TModalWindow* next = GetTopModal();
    if (mScript)
        mScript->SetCurrentWindow(next);
    if (next)
        SetFocus(next);
    TModalPoppedSpider popped;
    top->VisitChildren(popped, false);
    Invalidate();
    mModalStackChanged = true;
}

void TWindowManager::DoPopModal(const TString& name)
{
    mUnderMouse = nullptr;
    bool found = false;
    // Looks before popping, so an unknown name leaves the stack as it is. The walk by parents
    // works because PushModal makes each modal window a child of the one below.
    for (TWindow* w = GetTopModal(); w && !found; w = w->GetParent())
        found = IsNamed(w, name);
    if (!found)
        return;
    // The named window is on the stack; stop should it not be all the same.
    for (TModalWindow* popped = nullptr; !(popped && IsNamed(popped, name)) && !mModalStack.empty();) {
        // With C over B over A and the name of B, this pops C, then B, and stops; A is left on top
        // and its clock starts. The name of popped can still be read because deletion comes later.
        popped = GetTopModal();
        PopModal();
    }
    if (TModalWindow* top = GetTopModal())
        top->GetClock().Start();
}

void TWindowManager::SetFocus(TWindow* window)
{
    // mFocus changes before the call, so a window that moves the focus on from its OnSetFocus has
    // the last word.
    TWindow* previous = mFocus;
    mFocus = window;
    if (window)
        window->OnSetFocus(previous);
}

void TWindowManager::AddListener(TMessageListener* listener) { mListeners.push_back(listener); }

void TWindowManager::AddOverlayWindow(TWindow* window) { mOverlayWindows.push_back(window); }

bool TWindowManager::OnMouseHover(TWindow* window, const TPoint& point)
{
    return mHoverHook && mHoverHook->OnMouseHover(window, point);
}

bool TWindowManager::IsCapturing(const TWindow* window) const
{
    return std::find(mCaptures.begin(), mCaptures.end(), window) != mCaptures.end();
}

void TWindowManager::AddCapture(TWindow* window)
{
    if (!IsCapturing(window))
        mCaptures.push_back(window);
}

void TWindowManager::ReleaseCapture(TWindow* window) { mCaptures.remove(window); }

void TWindowManager::PostMessage(TMessage* message) { mMessages.push_back(message); }

void TWindowManager::DeliverMessages()
{
    while (!mMessages.empty()) {
        // Taken off the queue before delivery, and the queue is tested again each turn, so
        // messages posted by a handler go out in this same call.
        TMessage* message = mMessages.front();
        mMessages.pop_front();
        DeliverMessage(message);
    }
}

void TWindowManager::DeliverMessage(TMessage* message)
{
    TMessage* value = message;
    if (message->IsKindOf(TLuaMessageWrapper::ClassId()))
        value = static_cast<TLuaMessageWrapper*>(message)->GetScriptMessage();
    if (message->GetType() == kQuitNow) {
        delete message;
        mHost->PostQuit(0);
        return;
    }
    // The data is the target window. A message with a target skips the listeners; one without goes
    // to them in order until one takes it, then to the focus window or, failing that, the top
    // modal window.
    TWindow* target = static_cast<TWindow*>(message->GetData());
    if (!target) {
        for (size_t i = 0; value && i < mListeners.size(); ++i) {
            if (mListeners[i]->OnMessage(value)) {
                delete message;
                return;
            }
        }
        target = mFocus ? mFocus : GetTopModal();
        if (!target) {
            delete message;
            return;
        }
    }
    target->SendMessage(message);
}

void TWindowManager::DestroyWindow(TWindow* window)
{
    mUnderMouse = nullptr;
    // A window queued twice would be deleted twice.
    if (std::find(mDeadWindows.begin(), mDeadWindows.end(), window) != mDeadWindows.end())
        return;
    if (TWindow* parent = window->GetParent())
        parent->RemoveChild(window);
    mDeadWindows.push_back(window);
    // These messages stay in the queue and, with no target, later go the way of untargeted ones,
    // starting with the listeners.
    for (TMessage* message : mMessages)
        if (IsInSubtree(static_cast<TWindow*>(message->GetData()), window))
            message->SetData(nullptr);
    mCaptures.remove(window);
}

void TWindowManager::OnWindowDeleted(TWindow* window)
{
    mUnderMouse = nullptr;
    std::erase(mPointerOver, window);
    std::erase(mPointerLeft, window);
    if (mFocus == window)
        mFocus = nullptr;
    ReleaseCapture(window);
    // SendMessage asks a modal window's own focus window, so that link must go as well as mFocus.
    for (TModalWindow* modal : mModalStack)
        if (modal->GetFocusWindow() == window)
            modal->SetFocusWindow(nullptr);
    // Whatever still names the window forgets it, however it was deleted.
    for (TMessage* message : mMessages)
        if (message->GetData() == window)
            message->SetData(nullptr);
    mDeadWindows.erase(std::remove(mDeadWindows.begin(), mDeadWindows.end(), window), mDeadWindows.end());
    mOverlayWindows.erase(std::remove(mOverlayWindows.begin(), mOverlayWindows.end(), window), mOverlayWindows.end());
    if (mRoot == window)
        mRoot = nullptr;
}

void TWindowManager::OnModalDeleted(TModalWindow* modal)
{
    // A window that PopModal took off is no longer here; the rest is for one deleted while still
    // on the stack.
    if (std::find(mModalStack.begin(), mModalStack.end(), modal) == mModalStack.end())
        return;
    mModalStack.remove(modal);
    mModalStackChanged = true;
}

void TWindowManager::DeleteDeadWindows()
{
    if (mDeadWindows.empty())
        return;
    mUnderMouse = nullptr;
    // A window's destructor may queue more windows; they go in this call too.
    while (!mDeadWindows.empty()) {
        // Taken out before the delete, because OnWindowDeleted and DestroyWindow both change
        // mDeadWindows and may be called while the destructor runs.
        TWindow* window = mDeadWindows.front();
        mDeadWindows.erase(mDeadWindows.begin());
        delete window;
    }
    Invalidate();
}
