#include "game/menus/CustomTextEdit.h"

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
    mInitialCleared = !style.GetBool("clearinitial", false);
    mEnableWindow = style.GetString("enablewindow", TString());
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
    if (!mInitialCleared)
        ClearInitialText();
    if (!TTextEdit::AcceptsInput(kind, character))
        return false;
    if (kind == kInsert) {
        PlayTypingSound();
        UpdateCompanion(+1);
    } else if (kind == kMove && character == kBackspace) {
        UpdateCompanion(-1);
    }
    return true;
}

void CCustomTextEdit::PlayTypingSound()
{
    const int n = static_cast<int>(mRandom.GetReal53() * 4.0) + 1;
    if (std::shared_ptr<TSound> sound = mSounds.GetSound(TString::Format(kSoundFormat, n)))
        sound->Play(false);
}

void CCustomTextEdit::UpdateCompanion(int delta)
{
    if (mEnableWindow.Length() == 0)
        return;
    TModalWindow* modal = GetParentModal();
    TWindow* companion = modal ? modal->FindChild(mEnableWindow) : nullptr;
    if (!companion)
        return;
    const uint32_t flags = companion->GetFlags();
    companion->SetFlags(GetText().Length() + delta > 0 ? flags | kWindowVisible : flags & ~kWindowVisible);
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}
