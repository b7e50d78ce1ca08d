/*
 * Gathers titles, texts and picture names into three lists and shows one page of them at a time.
 * Init has to run before PostCreate, since it fills the lists from which PostCreate shows page 0.
 * Steps forward and back go through ShowPage with the current page plus or minus one. The lists
 * are matched by index alone, so their order ties a title to its text and picture.
 */
#include "game/dialogs/Instructions.h"

#include <algorithm>

#include "core/files/VirtualFiles.h"
#include "core/graphics/Texture.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Button.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/dialogs/ChildWindows.h"

namespace {

bool Holds(const TString& text, const char* part) { return text.Find(part, TString::IgnoreCase) >= 0; }

// The lists may differ in length: a page past this one's end gets an empty string, which clears
// the previous page's words. The page must not be negative; ShowPage turns those away first.
TString PageText(const std::vector<TString>& texts, int32_t page)
{
    return page < int32_t(texts.size()) ? texts[size_t(page)] : TString();
}

}  // namespace

CInstructions::CInstructions() { BindScriptFunctions(); }

CInstructions::~CInstructions() = default;

TWindow* CInstructions::Create() { return new CInstructions; }

TClassId CInstructions::ClassId() { return ClassIdOf(&CInstructions::Create); }

// The longest list decides: 3 titles, 2 texts and 4 pictures make 4 pages, the last with a picture
// alone.
int32_t CInstructions::GetPageCount() const
{
    return int32_t(std::max({mTitles.size(), mTexts.size(), mPictureNames.size()}));
}

void CInstructions::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mTitles.clear();
    mTexts.clear();
    mPictureNames.clear();
    mCurrentPage = 0;
    mPictureCentreX = style.GetInt("bitmapCenterX", 199);
    ReadPages(style.GetString("InstructionPath", "images/instruction/english"));
}

void CInstructions::ReadPages(const TString& folder)
{
    TPlatform* platform = TPlatform::GetInstance();
    if (TStringTable* strings = platform ? platform->GetStringTable() : nullptr) {
        std::vector<TString> labels;
        strings->GetFlashLabels(labels);
        for (const TString& label : labels) {
            // The prefix must stand at the very start. The nth title found goes with the nth text
            // found, in the table's order.
            if (label.Find("FLASH_Instruction_", TString::IgnoreCase) != 0)
                continue;
            if (Holds(label, "Label"))
                mTitles.push_back(strings->GetString(label));
            else if (Holds(label, "Txt"))
                mTexts.push_back(strings->GetString(label));
        }
    }
    TString path = folder;
    path.MakeLower();
    // The pictures are read as their pages are turned to: the menu that holds
    // this window opens without waiting for them.
    TString name;
    for (bool deep = false; LookupFileName(path, name, deep); deep = true)
        mPictureNames.push_back(name);
}

void CInstructions::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    mPicture = FindChildOf<TImage>(this, "InstructionImg");
    mTitle = FindChildOf<TText>(this, "InstructionTitle");
    mText = FindChildOf<TText>(this, "InstructionText");
    mBack = FindChildOf<TButton>(this, "BackBtn");
    mNext = FindChildOf<TButton>(this, "NextBtn");
    ShowPage(0);
}

void CInstructions::ShowPage(int32_t page)
{
    const int32_t count = GetPageCount();
    // The page on show and its buttons stay as they are.
    if (page >= count) {
        mCurrentPage = count - 1;
        return;
    }
    if (page < 0) {
        mCurrentPage = 0;
        return;
    }
    mCurrentPage = page;
    const TTexturePtr texture =
        page < int32_t(mPictureNames.size()) ? TTexture::Get(mPictureNames[size_t(page)], 0) : nullptr;
    if (mPicture && texture) {
        mPicture->SetImage(texture, 1.0f);
        // Keeps the picture's centre fixed whatever its width: centre 199 and width 300 give a
        // left edge of 49.
        mPicture->MoveTo(int32_t(float(mPictureCentreX) - 0.5f * float(texture->GetWidth())), mPicture->GetRect().top);
        SetShown(mPicture, true);
    } else {
        SetShown(mPicture, false);
    }
    if (mTitle)
        mTitle->SetText(PageText(mTitles, page));
    if (mText)
        mText->SetText(PageText(mTexts, page));
    SetShown(mNext, page + 1 < count);
    SetShown(mBack, page > 0);
}
