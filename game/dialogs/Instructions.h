#pragma once

#include <cstdint>
#include <vector>

#include "core/base/String.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

class TButton;
class TImage;
class TText;

// The paged instructions ("InstructionWindow"): each page a picture of the
// folder "InstructionPath" (in file-name order), a title and a text of the
// string table ("FLASH_Instruction_" labels holding "Label" or "Txt"), shown
// in "InstructionImg", "InstructionTitle" and "InstructionText"; "BackBtn"
// and "NextBtn" show where there is a page to turn to. The buttons' scripts
// call "InstructionNext" and "InstructionBack", which act on the window
// made last and do nothing once it is gone.
class CInstructions : public TWindow {
public:
    CInstructions();
    ~CInstructions() override;

    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(CInstructions, TWindow)

    // Reads the pages' titles, texts and pictures.
    void Init(TWindowStyle& style) override;
    // Finds the page's windows and shows the first page.
    void PostCreate(TWindowStyle& style) override;

    // A page outside the pages moves to the nearest end and changes nothing
    // else.
    void ShowPage(int32_t page);
    void ShowNextPage() { ShowPage(mCurrentPage + 1); }
    void ShowPreviousPage() { ShowPage(mCurrentPage - 1); }

    int32_t GetCurrentPage() const { return mCurrentPage; }
    int32_t GetPageCount() const;

private:
    // The script functions, bound to this window (the glue file of the folder).
    void BindScriptFunctions();
    void ReadPages(const TString& folder);

    TImage* mPicture = nullptr;
    TText* mTitle = nullptr;
    TText* mText = nullptr;
    TButton* mNext = nullptr;
    TButton* mBack = nullptr;
    std::vector<TString> mTitles;
    std::vector<TString> mTexts;
    std::vector<TString> mPictureNames;
    int32_t mCurrentPage = 0;
    int32_t mPictureCentreX = 199;
    TOwnedScriptFunctions mScriptFunctions;
};
