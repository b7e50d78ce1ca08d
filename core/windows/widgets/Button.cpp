/*
 * Implements a push, toggle or radio button that shows one layer of pictures per look and runs a
 * command when clicked. Mouse events move mState between normal, rollover and pressed; leaving
 * normal takes the mouse capture and OnCaptureLost gives it back, so the state also tells whether
 * the capture is held. A release over a pressed button goes through Press to DoCommand, which runs
 * the action and posts messages. The command may remove or hide the button or open another modal
 * window, so the callers check for this before they go back to the rollover look.
 */
#include "core/windows/widgets/Button.h"

#include <algorithm>
#include <cstring>

#include "core/script/LuaFunction.h"
#include "core/script/LuaTable.h"
#include "core/settings/Config.h"
#include "core/sound/Sound.h"
#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/ButtonLuaAction.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/RadioButtonSpider.h"

namespace {

// A mask pixel this dark in red, green and blue lets the mouse through.
constexpr uint32_t kMaskThreshold = 20;

// The pointer is followed unchecked, so callers test the sound first.
void PlayOnce(const std::shared_ptr<TSound>& sound) { sound->Play(false); }

}  // namespace

// Null for a null window and for one that is not an IButton.
IButton* IButton::FromWindow(TWindow* window) { return dynamic_cast<IButton*>(window); }

// Four layers cover the largest picture list, that of toggle and radio buttons; push buttons fill
// three.
TButton::TButton() : TLayeredWindow(4) { SelectLayer(0); }

// A button destroyed while it is not in the normal state must give its capture back, or the
// manager would keep a pointer to it. The qualified call names this class's version, as parts of
// derived classes are already gone.
TButton::~TButton() { TButton::OnCaptureLost(); }

TWindow* TButton::Create() { return new TButton; }

TClassId TButton::ClassId() { return ClassIdOf(&TButton::Create); }

TButton* TButton::CastFromWindow(TWindow* window)
{
    // The static cast is valid only after the IsKindOf test; a null window gives null.
    return window && window->IsKindOf(ClassId()) ? static_cast<TButton*>(window) : nullptr;
}

bool TButton::Activate()
{
    SetState(kNormal);
    return true;
}

void TButton::Init(TWindowStyle& style)
{
    TLayeredWindow::Init(style);
    const TString pressSound = style.GetString("sound", TString());
    const TString rolloverSound = style.GetString("rolloversound", TString());
    const TString mask = style.GetString("mask", TString());
    // Set before the "on" option and the pictures, since SetToggleState and MakeImages both depend
    // on the type.
    SetType(style.GetInt("type", kPush));
    const float scale = static_cast<float>(style.GetNumber("scale", 1.0));
    const struct {
        const char* key;
        uint32_t bit;
    } options[] = {{"sendToParent", kSendToParent},
                   {"beginGroup", kBeginGroup},
                   {"close", kClose},
                   {"default", kDefault},
                   {"cancel", kCancel}};
    uint32_t optionBits = 0;
    for (const auto& option : options)
        if (style.GetBool(option.key, false))
            optionBits |= option.bit;
    if (style.GetBool("on", false))
        SetToggleState(true);
    SetOptions(optionBits);
    if (pressSound.Length() != 0)
        SetSound(kPressSound, pressSound);
    if (rolloverSound.Length() != 0)
        SetSound(kRolloverSound, rolloverSound);
    if (mask.Length() != 0)
        SetMask(TTexture::Get(mask, 0));
    MakeImages(style, scale);
    // The handle is kept only if the value is a function; otherwise it is freed here and the
    // button has no action from its style.
    if (std::unique_ptr<TLuaFunction> command{style.GetFunction("command")}; command && command->IsFunction())
        SetAction(std::make_unique<LuaAction>(std::move(command)));
    // Windows added from now on (the label, decorations) show in every look.
    SelectLayer(kAllLayers);
}

void TButton::MakeImages(TWindowStyle& style, float scale)
{
    std::unique_ptr<TLuaTable> graphics{style.GetTable("graphics")};
    if (!graphics || !graphics->IsTable())
        return;
    // Push buttons have a picture for each of three states; the other types have a fourth for
    // rollover while on.
    const int32_t count = GetType() == kPush ? 3 : 4;
    const uint32_t flip = (style.GetBool("hflip", false) ? TImage::kFlipHorizontal : 0) |
                          (style.GetBool("vflip", false) ? TImage::kFlipVertical : 0);
    const bool rotate = style.GetBool("rotate", false);
    // An empty entry shows the picture of the nearest entry before it.
    TImage* image = nullptr;
    // With the list "a", "", "c" on a push button, layers 0 and 1 share the one image of "a" and
    // layer 2 gets "c". A toggle with only two names shows the second on layers 1, 2 and 3.
    for (int32_t i = 0; i < count; ++i) {
        const TString file = graphics->GetStringAt(i + 1, TString());
        if (file.Length() != 0) {
            image = new TImage(true);
            image->SetImage(TTexture::Get(file, 0), scale);
            image->SetName(TString::Format("image%d", i));
            image->SetFlip(flip);
            image->SetRotate(rotate);
        }
        // Empty entries at the start of the list have no earlier picture, so their layers stay
        // without one.
        if (!image)
            continue;
        SelectLayer(static_cast<uint32_t>(i));
        AddChild(image, true);
    }
    FitToChildren();
}

void TButton::PostCreate(TWindowStyle& style)
{
    TLayeredWindow::PostCreate(style);
    // Init leaves all layers selected for the children added after it; this goes back to the
    // single layer of the normal look.
    SetState(kNormal);
}

// Keeps the low four bits and extends their sign: 2 stays 2, 17 becomes 1 and 15 becomes -1.
void TButton::SetType(int32_t type) { mType = static_cast<int8_t>(static_cast<uint8_t>(type << 4)) >> 4; }

void TButton::SetOptions(uint32_t bits)
{
    // Options are only added here, never cleared. The group start is kept as a window flag rather
    // than in mOptions.
    if (bits & kBeginGroup)
        AddFlags(kWindowBeginsGroup);
    if (bits & kSendToParent)
        mOptions |= kSendToParentOption;
    mOptions |= bits & (kClose | kDefault | kCancel);
}

void TButton::SetState(int32_t state)
{
    // The state is stored before the change is reported, and it is reported even when the state
    // stays the same. The toggle code relies on that to choose the layer again without a sound.
    const int32_t previous = mState;
    mState = state;
    OnStateChanged(state, previous);
}

void TButton::OnStateChanged(int32_t newState, int32_t oldState)
{
    // Entering the pressed state is silent: the press sound comes with the
    // click itself.
    if (newState != oldState && newState != kPressed && oldState != kClicked && newState >= kNormal &&
        newState <= kRollover && mSounds[newState] && (GetFlags() & kWindowVisible))
        PlayOnce(mSounds[newState]);
    // The state indexes the layer tables below, so values outside the range must stop here.
    if (newState < kNormal || newState > kRollover)
        return;
    if (mType == kPush) {
        SelectLayer(static_cast<uint32_t>(newState));
    } else if (mType == kToggle || mType == kRadio) {
        static constexpr uint32_t kOffLayers[] = {0, 1, 2};
        // While on, state 0 shows layer 1, state 1 shows layer 0 and state 2 shows layer 3. State
        // 1 thus swaps the two looks, showing the one that the click will lead to on a toggle.
        static constexpr uint32_t kOnLayers[] = {1, 0, 3};
        SelectLayer(IsOn() ? kOnLayers[newState] : kOffLayers[newState]);
    }
}

bool TButton::IsShown() const { return TWindow::ResolveInheritedFlag(this); }

bool TButton::OnMouseDown(const TPoint& point)
{
    // A button in rollover took the capture in OnMouseMove, so it is asked for only when coming
    // from normal.
    if (mState == kNormal)
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->AddCapture(this);
    SetState(kPressed);
    // Called for its side effect: a press outside the button or on a dark mask pixel puts the
    // state back to normal and releases the capture.
    MissesPoint(point);
    return true;
}

bool TButton::OnMouseMove(const TPoint& point)
{
    if (MissesPoint(point))
        return false;
    // A pressed button stays pressed while the mouse moves over it, and one in rollover needs no
    // second capture.
    if (mState != kNormal)
        return true;
    SetState(kRollover);
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->AddCapture(this);
    return true;
}

bool TButton::OnMouseUp(const TPoint& point)
{
    // A release off the button cancels the click, since MissesPoint has already reset the state.
    if (mState == kNormal || MissesPoint(point))
        return true;
    // False means that Press has already released the capture, so the rollover look must not come
    // back.
    if (mState == kPressed && !Press())
        return true;
    // The command may have hidden the button; a hidden one gives up the capture instead of going
    // to rollover.
    if (IsShown())
        SetState(kRollover);
    else
        OnCaptureLost();
    return true;
}

bool TButton::OnCaptureLost()
{
    // Tested before the state is reset, because only a state other than normal says that there is
    // a capture to release.
    if (mState != kNormal)
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->ReleaseCapture(this);
    SetState(kNormal);
    return true;
}

bool TButton::MissesPoint(const TPoint& point)
{
    // Not a plain test: each path that returns true first calls OnCaptureLost, which ends a press
    // or rollover.
    if (!GetLocalRect().Contains(point)) {
        OnCaptureLost();
        return true;
    }
    if (mMask.empty() || mMaskWidth < 1 || mMaskHeight < 1)
        return false;
    const float sx = static_cast<float>(GetWidth()) / static_cast<float>(mMaskWidth);
    const float sy = static_cast<float>(GetHeight()) / static_cast<float>(mMaskHeight);
    // The mapping without the setting multiplies where it should divide;
    // saved layouts rely on it, so it stays the default.
    const bool divide = IsEnabled("fixbuttonmask");
    // For a button 100 wide and a mask 50 wide, sx is 2. Point 30 maps to mask column 15 with the
    // setting and to 60 without it, which is past the mask and counts as a miss. With equal sizes
    // both ways agree.
    const float mx = divide ? static_cast<float>(point.x) / sx : static_cast<float>(point.x) * sx;
    const float my = divide ? static_cast<float>(point.y) / sy : static_cast<float>(point.y) * sy;
    // Compared before the truncation, which a far point would overflow.
    if (mx >= static_cast<float>(mMaskWidth) || my >= static_cast<float>(mMaskHeight)) {
        OnCaptureLost();
        return true;
    }
    // Rows are stored without gaps: with a mask 50 wide, column 15 of row 2 is entry 115.
    const uint32_t pixel = mMask[static_cast<size_t>(my) * static_cast<size_t>(mMaskWidth) + static_cast<size_t>(mx)];
    const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    // All three colours must be below the limit: 0x131313 (19 each) lets the mouse through, while
    // 0x141414 (20 each) and pure red do not. The top byte is ignored.
    if (red < kMaskThreshold && green < kMaskThreshold && blue < kMaskThreshold) {
        OnCaptureLost();
        return true;
    }
    return false;
}

void TButton::SetMask(const TTexturePtr& texture)
{
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    // Without a texture or a lock, the previous mask stays in force.
    if (!texture || !texture->Lock(pixels, pitch))
        return;
    mMaskWidth = texture->GetWidth();
    mMaskHeight = texture->GetHeight();
    // Negative sizes count as 0, which leaves the mask empty and makes the whole rectangle react.
    const size_t width = static_cast<size_t>(std::max(mMaskWidth, 0));
    const size_t height = static_cast<size_t>(std::max(mMaskHeight, 0));
    mMask.assign(width * height, 0);
    // Copied row by row because the pitch may exceed the width. It counts pixels, not bytes, as it
    // is added to a uint32_t pointer.
    for (size_t y = 0; y < height; ++y)
        std::memcpy(&mMask[y * width], pixels + y * pitch, width * sizeof(uint32_t));
    texture->Unlock();
}

bool TButton::Press()
{
    // Reports the click without storing it, so mState is still pressed while the command runs.
    OnStateChanged(kClicked, kPressed);
    if (mSounds[kPressSound] && IsShown())
        PlayOnce(mSounds[kPressSound]);
    // The command took the button out of the window tree, so its on state is left alone.
    if (DoCommand()) {
        OnCaptureLost();
        return false;
    }
    // This comes after the command, so a command that reads the toggle state sees the value from
    // before the click. A click turns a radio button on but never off.
    if (mType == kRadio)
        SetToggleState(true);
    else if (mType == kToggle)
        Toggle();
    TWindowManager* manager = TWindowManager::GetInstance();
    // If the command opened or closed a modal window, the top one may no longer be this button's,
    // and the capture is released.
    if (manager && manager->GetTopModal() == GetParentModal())
        return true;
    OnCaptureLost();
    return false;
}

bool TButton::DoCommand()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
        return false;
    if (mOptions & kCloseOption) {
        if (TModalWindow* modal = GetParentModal()) {
            manager->PostMessage(new TMessage(kCloseWindow, modal->GetIdString(), nullptr));
            // Set before the action runs, so a command that calls ModalReturn replaces the
            // button's name as the result.
            if (IWindowScriptHost* script = manager->GetScript())
                script->SetGlobalString("gReturnValue", GetName());
        }
    }
    TWindow* target = GetParent();
    if (mOptions & kSendToParentOption) {
        TModalWindow* top = manager->GetTopModal();
        // With this option the message goes to the parent of the top modal window, or has a null
        // target when there is no modal window.
        target = top ? top->GetParent() : nullptr;
    }
    // Built before the command runs, since the command may detach the button or change which modal
    // window is on top.
    auto message = std::make_unique<TMessage>(kButtonPress, GetName(), target);
    if (mAction) {
        // Held here while it runs: the command may give the button another.
        std::unique_ptr<Action> running = std::move(mAction);
        running->Run(*this);
        // If the command set no new action, the old one goes back; otherwise it is freed when this
        // block ends.
        if (!mAction)
            mAction = std::move(running);
        // For a button no longer in the tree, the message is sent only if it was meant for the
        // modal window's parent; otherwise it is freed unsent.
        if (!IsInWindowTree()) {
            if (mOptions & kSendToParentOption)
                manager->PostMessage(message.release());
            return true;
        }
    }
    manager->PostMessage(message.release());
    return false;
}

bool TButton::IsInWindowTree() const
{
    TWindowManager* manager = TWindowManager::GetInstance();
    const TWindow* root = manager ? manager->GetRootWindow() : nullptr;
    // The walk starts at the parent, so a detached button gives false at once. Without a manager
    // the root is null, which no window in the walk equals.
    for (const TWindow* window = GetParent(); window; window = window->GetParent())
        if (window == root)
            return true;
    return false;
}

bool TButton::SetToggleState(bool on)
{
    // Only turning a radio button on involves its siblings; turning one off leaves them as they
    // are.
    if (mType == kRadio && on && GetParent()) {
        TRadioButtonSpider spider(this);
        GetParent()->VisitChildren(spider, true);
        spider.NextPass();
        GetParent()->VisitChildren(spider, true);
    }
    mOptions = on ? (mOptions | kOnOption) : (mOptions & ~kOnOption);
    // The state is unchanged, so no sound plays; the call only picks the layer for the new on
    // value.
    SetState(mState);
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
    return true;
}

bool TButton::GetToggleState(bool& on) const
{
    on = IsOn();
    return true;
}

void TButton::Toggle()
{
    // Flips the on bit alone and leaves the other options untouched.
    mOptions ^= kOnOption;
    SetState(mState);
}

void TButton::SetAction(std::unique_ptr<Action> action) { mAction = std::move(action); }

bool TButton::SetCommand(std::unique_ptr<TLuaFunction>& command)
{
    // The function moves into the new action, which replaces the previous one. During a click this
    // is how DoCommand finds that the command gave the button another action.
    SetAction(std::make_unique<LuaAction>(std::move(command)));
    return true;
}

void TButton::SetSound(int32_t state, const TString& fileName)
{
    // States outside the range are ignored, as they index mSounds.
    if (state >= kNormal && state <= kRollover)
        mSounds[state] = TSound::Get(fileName, true, 0);
}

IScriptWidget* TButton::FindLabel() const
{
    // The search starts at the button itself, so a button named "label" has
    // no label window.
    TWindow* label = const_cast<TButton*>(this)->FindChild("label");
    if (!label || IButton::FromWindow(label))
        return nullptr;
    return IScriptWidget::FromWindow(label);
}

bool TButton::GetLabel(TString& label) const
{
    IScriptWidget* widget = FindLabel();
    // With no label window, or one that gives no text, the caller's string is emptied, so old
    // content is not taken for a label. The result is true either way.
    if (!widget || !widget->GetLabel(label))
        label = TString();
    return true;
}

bool TButton::SetLabel(const TString& label)
{
    // Without a label window the text is dropped, and the call still returns true.
    if (IScriptWidget* widget = FindLabel())
        widget->SetLabel(label);
    return true;
}
