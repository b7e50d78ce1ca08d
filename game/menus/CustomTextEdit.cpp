/*
 * Extends the framework's text edit through its acceptance hooks with sounds, a vanishing initial
 * text, a companion window and a refusal message. Init reads the style keys. AcceptsInput lets the
 * base class decide first, and only an accepted key plays a sound or updates the companion. The
 * companion and refusal windows are looked up by name in the parent modal window on each use, so
 * no pointer to them is kept.
 */
#include "game/menus/CustomTextEdit.h"

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/sound/Sound.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"

namespace {

constexpr char kSoundFormat[] = "audio/sfx/sfx_typing_%02d.ogg?group=1000";
constexpr char kBackspace = 8;

}  // namespace

CCustomTextEdit::CCustomTextEdit()
{
    for (int n = 1; n <= kTypingSounds; ++n)
        mSounds.AddAsset(TString::Format(kSoundFormat, n));
}

TWindow* CCustomTextEdit::Create() { return new CCustomTextEdit; }

TClassId CCustomTextEdit::ClassId() { return ClassIdOf(&Create); }

void CCustomTextEdit::Init(TWindowStyle& style)
{
    // Stored inverted: without "clearinitial" the text counts as cleared already, so the first key
    // or click leaves it alone.
    mInitialCleared = !style.GetBool("clearinitial", false);
    mEnableWindow = style.GetString("enablewindow", TString());
    mRefusalWindow = style.GetString("refusalwindow", TString());
    mRefusalLabel = style.GetString("refusallabel", TString());
    TTextEdit::Init(style);
}

void CCustomTextEdit::ClearInitialText()
{
    SetText(TString());
    mInitialCleared = true;
}

bool CCustomTextEdit::OnMouseUp(const TPoint& point)
{
    if (!mInitialCleared) {
        ClearInitialText();
        return true;
    }
    return TText::OnMouseUp(point);
}

bool CCustomTextEdit::AcceptsInput(int32_t kind, char character)
{
    // Clearing comes before the base class decides, so even a key it then refuses removes the
    // initial text.
    if (!mInitialCleared)
        ClearInitialText();
    if (!TTextEdit::AcceptsInput(kind, character))
        return false;
    if (kind == kInsert) {
        PlayTypingSound();
        // The delta stands for the change this key makes: typing into an empty edit gives 0 + 1,
        // which shows the companion, and a backspace on a single character gives 1 - 1, which
        // hides it.
        UpdateCompanion(+1);
    } else if (kind == kMove && character == kBackspace) {
        UpdateCompanion(-1);
    }
    return true;
}

bool CCustomTextEdit::AcceptsChar(int32_t kind, uint32_t codePoint)
{
    // The message is only a side effect; whether the character is accepted is still the base
    // class's answer.
    if (kind == kInsert && !CanDraw(codePoint))
        SayRefusal();
    return TTextEdit::AcceptsChar(kind, codePoint);
}

void CCustomTextEdit::PlayTypingSound()
{
    // The random number is below 1, so n stays within 1 to 4: 0.6 gives 2.4, cut to 2, and so
    // sound 3.
    const int n = static_cast<int>(mRandom.GetReal53() * 4.0) + 1;
    if (std::shared_ptr<TSound> sound = mSounds.GetSound(TString::Format(kSoundFormat, n)))
        sound->Play(false);
}

TWindow* CCustomTextEdit::StyleWindow(const TString& name)
{
    TModalWindow* modal = name.Length() != 0 ? GetParentModal() : nullptr;
    return modal ? modal->FindChild(name) : nullptr;
}

void CCustomTextEdit::SayRefusal()
{
    TWindow* window = StyleWindow(mRefusalWindow);
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    if (window && strings && window->IsKindOf(TText::ClassId()))
        static_cast<TText*>(window)->SetText(strings->GetString(mRefusalLabel));
}

void CCustomTextEdit::UpdateCompanion(int delta)
{
    TWindow* companion = StyleWindow(mEnableWindow);
    if (!companion)
        return;
    const uint32_t flags = companion->GetFlags();
    // Only the visible bit changes; the companion's other flags are kept.
    companion->SetFlags(GetText().Length() + delta > 0 ? flags | kWindowVisible : flags & ~kWindowVisible);
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}
