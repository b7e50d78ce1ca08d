// What the player is told of their files, in the game's text box: a save
// that failed, players or saved games kept aside as damaged, and files the
// system would not let the game read. A notice waits until the game is at
// rest on a screen, so that it neither covers the opening nor gets lost in a
// change of screen, and each is told once a run.
#include "core/files/VirtualFiles.h"
#include "core/graphics/MarkupChar.h"
#include "core/runtime/Platform.h"
#include "core/runtime/Task.h"
#include "core/script/ScriptQuote.h"
#include "core/settings/Prefs.h"
#include "core/settings/PrefsDamagedFile.h"
#include "core/settings/StringTable.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"

namespace {

// Asks its manager at every pass of the event pump; ends with the manager.
class CNoticeTask : public TTask {
public:
    explicit CNoticeTask(std::weak_ptr<CProfileManager*> manager) : mManager(std::move(manager)) {}

    bool Run() override
    {
        const auto manager = mManager.lock();
        if (manager)
            (*manager)->ShowNextNotice();
        return manager != nullptr;
    }

private:
    std::weak_ptr<CProfileManager*> mManager;
};

// The top modal window when it is a screen with nothing else going on.
TModalWindow* ScreenAtRest(TWindowManager& manager, CGameMain& game)
{
    TModalWindow* top = manager.GetTopModal();
    if (!top || top == manager.GetRootWindow() || !manager.GetScript() || manager.IsMoviePlaying() || game.IsBusy() ||
        game.GetSplashWindow() || game.GetOpenTextBoxCount() > 0)
        return nullptr;
    return top;
}

// Names told in one notice; the rest are counted.
constexpr size_t kNamesTold = 12;

}  // namespace

TString CProfileManager::Words(const char* label, const TString& arg1, const TString& arg2)
{
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    if (table && table->HasLabel(label))
        return table->GetString(label, arg1, arg2);
    return arg2.Length() > 0 ? arg1 + " " + arg2 : arg1;
}

TString CProfileManager::NameList(const std::vector<TString>& names)
{
    const size_t told = names.size() > kNamesTold ? kNamesTold - 1 : names.size();
    TString list;
    for (size_t i = 0; i < told; ++i)
        list += (i > 0 ? ", " : "") + QuoteMarkup(names[i]);
    if (told < names.size())
        list += ", " + QuoteMarkup(Words("notice_more_names", TString::Format("%zu", names.size() - told)));
    return list;
}

// A damaged file that has no name left to be kept under is not replaced, and
// only the player can make room for it. A refused players' file was told at
// the start, with its saving held back for the run; a folder another copy of
// the game holds, in the platform's own box, and neither room nor leave to
// write would help there. Told once a run, with the first cause: one fault
// of the folder fails every file.
void CProfileManager::TellSaveFailed(const TString& cause)
{
    if (mPrefs->GetRefusalCause().Length() > 0 || mSaveFailureTold || !MayUseFolder())
        return;
    mSaveFailureTold = true;
    const TString unkept = FileWithoutKeepingName();
    if (unkept.Length() > 0)
        TellPlayer("notice_no_keeping_name", QuoteMarkup(GetUserDataFolder()), QuoteMarkup(unkept));
    else
        TellPlayer("notice_save_failed", QuoteMarkup(GetUserDataFolder()), QuoteMarkup(cause));
}

void CProfileManager::TellPlayer(const char* label, const TString& arg1, const TString& arg2)
{
    const std::string told = std::string(label) + '\n' + arg1.CStr() + '\n' + arg2.CStr();
    if (!mTold.insert(told).second)
        return;
    mNotices.push_back({label, arg1, arg2});
    TPlatform* platform = TPlatform::GetInstance();
    if (!mNoticeTaskStarted && platform) {
        platform->AdoptTask(new CNoticeTask(mLifeToken));
        mNoticeTaskStarted = true;
    }
}

bool CProfileManager::ShowNextNotice()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    CGameMain* game = CGameMain::GetInstance();
    TModalWindow* screen = manager && game && !mNotices.empty() ? ScreenAtRest(*manager, *game) : nullptr;
    if (screen) {
        const TNotice notice = mNotices.front();
        mNotices.erase(mNotices.begin());
        // A notice opens by itself: only its button closes it.
        manager->DoLuaString(
            screen, "DisplayDialog{'scripts/general_text_box.lua', body=" + QuoteScriptString(notice.label) +
                        ", arg1=" + QuoteScriptString(notice.arg1) + ", arg2=" + QuoteScriptString(notice.arg2) + "}");
    }
    return !mNotices.empty();
}
