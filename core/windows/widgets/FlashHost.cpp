/*
 * Hands the screen, and the input if asked, to a movie control until the movie is closed. Open
 * takes the control service from the platform's site, sizes the control to the client area, loads
 * the movie and only then raises the window manager's flags, so a failed start has just the
 * control and the cursor to undo. A set mControl marks the host as open: the other calls test it
 * first, and Close uses it to do its work once. The control is made only through mSite, so mSite
 * needs no test of its own while mControl is set.
 */
#include "core/windows/widgets/FlashHost.h"

#include <optional>
#include <string>
#include <vector>

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "core/graphics/Renderer.h"
#include "core/runtime/Platform.h"
#include "core/settings/Config.h"
#include "core/settings/StringTable.h"
#include "core/windows/Screen.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/MovieSite.h"
#include "host/movie/MovieControl.h"
#include "host/system/FileSystem.h"

namespace {

constexpr int kTranslatedMinimumVersion = 6;
constexpr int kMinimumVersion = 4;
constexpr char kLabelPrefix[] = "FLASH_";
// sizeof counts the closing zero too, so 7 - 1 gives the 6 characters to cut off.
constexpr int kLabelPrefixLength = sizeof(kLabelPrefix) - 1;

}  // namespace

TFlashHost::TFlashHost(const TString& movieName) : mMovieName(movieName)
{
    if (TPlatform* platform = TPlatform::GetInstance())
        mSavedSystemCursor = platform->IsSystemCursorShown();
}

// Deleting a host whose movie is still up also gives back the drawing, the input and the cursor.
TFlashHost::~TFlashHost() { Close(); }

bool TFlashHost::Open(bool loop, bool translate, bool allowInput)
{
    TPlatform* platform = TPlatform::GetInstance();
    mSite = platform ? platform->GetMovieSite() : nullptr;
    if (allowInput && mSite)
        mSite->ReleaseMouseCapture();
    if (GetConfig("dxbroken").ToInt() != 0)
        return false;
    if (platform) {
        // Read before the cursor is hidden; the other way round, false would be saved and the
        // cursor would stay off after the movie.
        mSavedSystemCursor = platform->IsSystemCursorShown();
        platform->ShowSystemCursor(false);
    }
    if (allowInput && mSite)
        mSite->ShowArrowOverMainWindow();
    IMovieControlProvider* controls = mSite ? mSite->GetMovieControls() : nullptr;
    if (!controls || !controls->LoadHost()) {
        RestoreSystemCursor();
        return false;
    }
    mSite->GetClientSize(mWidth, mHeight);
    // The setting can only raise the minimum: with translate, "5" leaves 6 and "8" makes it 8;
    // without translate, "5" raises 4 to 5.
    int minimumVersion = translate ? kTranslatedMinimumVersion : kMinimumVersion;
    const TString wanted = GetConfig("flashmajorversion");
    if (wanted.Length() > 0 && wanted.ToInt() > minimumVersion)
        minimumVersion = wanted.ToInt();
    mControl = controls->CreateControl(mSite->GetMainWindow(), mWidth, mHeight, !allowInput);
    // The order matters: the version is asked of an existing control, and before a movie is
    // loaded. A control that cannot tell its version counts as 0, below either minimum, and is
    // refused.
    if (!mControl || GetFlashVersion() < minimumVersion || !LoadMovie(loop, translate)) {
        // Dropped here and not through Close, which would also clear flags and fill the screen for
        // a movie that never started. With mControl null, a later Close does nothing.
        mControl.reset();
        RestoreSystemCursor();
        return false;
    }
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager)
        manager->SetMoviePlaying(true);
    // Remembered only once the start has succeeded, so that Close unblocks the input only if this
    // host blocked it.
    if (allowInput) {
        mAllowInput = true;
        if (manager)
            manager->SetInputBlocked(true);
        mControl->BlockContextMenu();
    }
    mSite->FlipToGdiSurface();
    return true;
}

bool TFlashHost::LoadMovie(bool loop, bool translate)
{
    const TString path = FindMovieFile();
    if (path.Length() == 0 || !mControl->PutMovie(path.CStr()) || !mControl->PutLoop(loop))
        return false;
    // Untranslated, the control starts the movie by itself.
    if (!translate)
        return true;
    // The movie is held while its texts are set, so that it does not run with the old ones; a
    // failing Play then makes Open fail.
    mControl->Stop();
    SetTranslatedTexts();
    return mControl->Play();
}

TString TFlashHost::FindMovieFile() const
{
    if (mMovieName.Length() == 0)
        return TString();
    for (const TString& name : {TString("assets/") + mMovieName, mMovieName}) {
        const TString path = GetFullPath(name.CStr());
        if (path.Length() == 0 || !HostFiles().Access(path.CStr(), ACCESS_EXISTS))
            continue;
        // The length must leave room for the closing zero, so 259 characters is the longest that
        // passes. The first file that exists decides: if its path is too long, the second name is
        // not tried.
        return path.Length() < kMaxPath ? path : TString();
    }
    return TString();
}

void TFlashHost::SetTranslatedTexts()
{
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    if (!table)
        return;
    // The movie names its text variables, each ended by ";".
    if (std::optional<std::string> names = mControl->GetVariable("textvarnames")) {
        size_t start = 0;
        // Each turn takes the text up to the next ";". "title;;body;" sets title, skips the empty
        // name and sets body; text after the last ";" is not read as a name.
        for (size_t end = names->find(';'); end != std::string::npos; start = end + 1, end = names->find(';', start)) {
            const std::string name = names->substr(start, end - start);
            if (!name.empty())
                mControl->SetVariable(name, table->GetString(name.c_str()).CStr());
        }
    }
    std::vector<TString> labels;
    table->GetFlashLabels(labels);
    // The prefix is cut from the variable's name but kept for the lookup: "FLASH_Title" sets the
    // movie's Title to the text stored under "FLASH_Title". Running second, this replaces a value
    // the movie's own list gave the same variable.
    for (const TString& label : labels)
        if (label.Find(kLabelPrefix) == 0)
            mControl->SetVariable(label.Substring(kLabelPrefixLength).CStr(), table->GetString(label).CStr());
}

bool TFlashHost::IsPlaying()
{
    const std::optional<bool> playing = mControl ? mControl->GetPlaying() : std::nullopt;
    if (!playing)
        return false;
    TPlatform* platform = TPlatform::GetInstance();
    // A minimised or inactive window is left alone, as its size then says nothing about the
    // display mode.
    if (mWidth >= 1 && mHeight >= 1 && platform && platform->IsFullScreen() && mSite->IsActive() &&
        !mSite->IsMinimised()) {
        int width = 0, height = 0;
        mSite->GetClientSize(width, height);
        // One short side is enough: a movie opened at 1024x768 over a client area now 1024x600
        // brings back 1024x768. A larger area is left as it is.
        if (width < mWidth || height < mHeight) {
            TraceLog("TFlashHost::IsPlaying: Resizing platform hwnd to %dx%d from %dx%d", mWidth, mHeight, width,
                     height);
            mSite->ResizeMainWindow(mWidth, mHeight);
        }
    }
    return *playing;
}

bool TFlashHost::SetVariable(const TString& name, const TString& value)
{
    return mControl && mControl->SetVariable(name.CStr(), value.CStr());
}

TString TFlashHost::GetVariable(const TString& name, const TString& defaultValue)
{
    const std::optional<std::string> value = mControl ? mControl->GetVariable(name.CStr()) : std::nullopt;
    if (!value || *value == "undefined")
        return defaultValue;
    return TString(value->c_str());
}

int TFlashHost::GetFlashVersion()
{
    const std::optional<int32_t> version = mControl ? mControl->FlashVersion() : std::nullopt;
    // The major version sits in the upper 16 bits: 0x000A0002 shifted by 16 gives 10.
    return version ? (*version >> 16) & 0xFF : 0;
}

void TFlashHost::Close()
{
    if (!mControl)
        return;
    // The control goes first, so that the focus, the fill and the cursor below act on a main
    // window no longer covered by it.
    mControl.reset();
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager)
        manager->SetMoviePlaying(false);
    mSite->FocusMainWindow();
    // The mouse image is forgotten around the fill, which draws over it.
    mSite->ResetMouseImage();
    FillRootScreen();
    mSite->ResetMouseImage();
    if (mAllowInput) {
        mAllowInput = false;
        if (manager)
            manager->SetInputBlocked(false);
    }
    RestoreSystemCursor();
}

void TFlashHost::FillRootScreen()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindow* root = manager ? manager->GetRootWindow() : nullptr;
    TRenderer* renderer = TRenderer::GetInstance();
    if (!root || !renderer || !renderer->BeginDraw(false))
        return;
    // A root of another class has no clear colour to ask for, so the class test must come before
    // the cast.
    const TVec4 colour = root->IsKindOf(TScreen::ClassId()) ? static_cast<TScreen*>(root)->GetClearColour() : TVec4();
    renderer->FillRect(root->GetRect(), colour, nullptr);
    renderer->EndDraw(true);
}

void TFlashHost::RestoreSystemCursor()
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->ShowSystemCursor(mSavedSystemCursor);
}
