/*
 * Plays one splash sequence, chosen by name from the "SplashList" table, and then hands over to
 * the next screen. Init reads the row and sets up the subtitles or the photo and movie lists;
 * after that OnTimer drives everything, one stage per tick: start the item, run the first pass
 * with its preload, count down, finish. mCountdown is the shared clock, running from the show time
 * to 0, and the subtitles, photo fades and click tests are all measured from it. A click moves
 * that clock or empties the lists and may run a tick at once, while Draw shows the state it finds.
 */
#include "game/menus/SplashWindow.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/TextBlock.h"
#include "core/graphics/Texture.h"
#include "core/graphics/TextureData.h"
#include "core/script/LuaTable.h"
#include "core/sound/Sound.h"
#include "core/windows/Message.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/FlashHost.h"
#include "game/menus/SplitString.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/PreloadRequest.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/StoryCaptions.h"
#include "host/system/FileSystem.h"

namespace {

// Must stay in lower case, since Init compares it with the lowered splash name.
constexpr char kPhotosName[] = "photos&trailers";
constexpr char kDialogName[] = "SplashWindowDlg";
// This path and the next name the same file, one for making it and one for removing it, so they
// have to change together.
constexpr char kMarkerPath[] = "./assets/splash/test.txt";
constexpr char kMarkerDeletePath[] = "assets/splash/test.txt";
constexpr char kMarkerText[] = "done=\"done\"";
constexpr int kMusicGroup = 1001;
constexpr int kEffectGroup = 1100;
const TVec2 kScreenCentre(512, 384);
const TRect kContinueRect(824, 728, 824 + 190, 728 + 25);

TString Lower(TString text)
{
    text.MakeLower();
    return text;
}

// The extension counts in either case and wherever it stands in the name.
bool IsMovie(const TString& name) { return Lower(name).Find(".swf") >= 0; }

// Named as the pictures the texture loader reads.
bool IsPictureName(const TString& name)
{
    const TString lower = Lower(name);
    for (const char* extension : kPictureExtensions) {
        // The length is tested before the cut: a name of 3 characters against an extension of 4
        // would otherwise start its substring at -1.
        const int32_t length = int32_t(std::strlen(extension));
        if (lower.Length() >= length && lower.Substring(lower.Length() - length) == TString(extension))
            return true;
    }
    return false;
}

// The alpha is the starting one: a splash picture begins fully shown at 1, a photo at 0 so that
// ShowPhoto can fade it in.
TSpritePtr MakePicture(const TTexturePtr& texture, int32_t layer, float alpha)
{
    TSpritePtr sprite = TSprite::Create(layer, texture);
    sprite->spec = TDrawSpec(kScreenCentre, alpha, 1.0f, 0);
    return sprite;
}

void DrawPicture(TSprite& sprite) { sprite.Draw(TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0), -1); }

// Without a game object nothing counts as busy, so clicks and the marker go ahead.
bool IsBusy()
{
    CGameMain* game = CGameMain::GetInstance();
    return game && game->IsBusy();
}

}  // namespace

CSplashWindow::CSplashWindow() = default;

CSplashWindow::~CSplashWindow()
{
    CGameMain* game = CGameMain::GetInstance();
    // Unregisters only itself: if another splash window has become current meanwhile, that one
    // stays registered.
    if (game && game->GetSplashWindow() == this)
        game->SetSplashWindow(nullptr);
}

void CSplashWindow::CloseMovie()
{
    if (mMovie)
        mMovie->Close();
}

// The game object knows the splash window that plays now.
void CSplashWindow::MakeCurrent()
{
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetSplashWindow(this);
}

TWindow* CSplashWindow::Create() { return new CSplashWindow; }

TClassId CSplashWindow::ClassId() { return ClassIdOf(&Create); }

void CSplashWindow::Init(TWindowStyle& style)
{
    StartTimer(kTickMilliseconds, true, false, true);
    TWindow::Init(style);
    mSplashName = style.GetString("strSplashName", TString());
    // Emptied first because no row may match the name. The item then stays empty, StartItem does
    // nothing, and the sequence finishes on the tick after the first pass.
    mItem = mNextScreen = mCloseName = mMusic = mSound = TString();
    // Set before the rows are read: the photo list takes its first countdown from it, and
    // ParseTextConfig does not reset it.
    mSubtitles.SetShowTime(CSplashText::TicksOf(style.GetInt("logoShowTime", kDefaultLogoShowTime)));
    mPhotosMode = mStarted = false;
    mCountdown = 0;
    MakeCurrent();
    std::unique_ptr<TLuaTable> list{style.GetTable("SplashList")};
    if (Lower(mSplashName) == kPhotosName) {
        LoadPhotosAndTrailers(list.get());
    } else {
        if (list)
            for (const SplashEntry& row : SplashEntry::ReadRows(*list))
                if (row.key.Compare(mSplashName) == 0) {
                    Select(row);
                    break;
                }
        mSubtitles.ParseTextConfig(mTextConfig);
        mMarkerWritten = false;
    }
    mCaptionKey = StoryCaptionKey(mSplashName);
    mKeptCaption = mCaptionKey ? ReadNumber(mCaptionKey) : 0;
    mSubtitles.StartAtLine(mKeptCaption - 1);
    // Begun, the story is left midway until its end, its first caption not
    // shown yet: a game closed now takes it up from its start.
    if (mCaptionKey && mKeptCaption <= 0) {
        mKeptCaption = 1;
        WriteKey(mCaptionKey, mKeptCaption);
    }
    mFirstPassDone = false;
}

void CSplashWindow::Select(const SplashEntry& row)
{
    mItem = row.item;
    mNextScreen = row.nextScreen;
    mCloseName = row.closeName;
    mPreloadNames = SplitString(row.preloadList, ',');
    mTextConfig = row.textConfig;
    mMusic = row.music;
    mSound = row.sound;
}

// Takes the folder, next screen and sounds from the splash's own row and keeps the other rows,
// among which TakeFinalItem looks for what follows the photos and movies.
void CSplashWindow::LoadPhotosAndTrailers(const TLuaTable* list)
{
    std::vector<SplashEntry> rows;
    if (list) {
        for (const SplashEntry& row : SplashEntry::ReadRows(*list)) {
            if (row.key.Compare(mSplashName) != 0) {
                rows.push_back(row);
                continue;
            }
            // There is no break here, so of several rows with this key the last counts, whereas
            // Init takes the first for an ordinary splash.
            mItem = row.item;
            mNextScreen = row.nextScreen;
            mMusic = row.music;
            mSound = row.sound;
        }
    }
    mMovies.clear();
    TString folder = mItem;
    if (folder.Length() == 0 || folder.CharAt(folder.Length() - 1) != '/')
        folder += '/';
    TString path;
    while (LookupFileName(folder, path, true)) {
        // Each file gets a copy of the folder row's music and sound. This has to come before
        // TakeFinalItem, which may replace both with those of the final row.
        SplashEntry entry{path, path, TString(), TString(), TString(), TString(), mMusic, mSound, nullptr};
        if (IsMovie(path))
            mMovies.push_back(entry);
        else if (IsPictureName(path))
            mPhotos.push_back(entry);
    }
    LoadFrontPhoto();
    TakeFinalItem(rows);
    mPhotosMode = true;
    mCountdown = mSubtitles.GetShowTime();
}

// Loads just the photo at the front and drops those that fail to load until one succeeds.
// Afterwards the list is empty or its front has a sprite, which ShowPhoto, PhotosTick and Draw
// rely on without testing.
void CSplashWindow::LoadFrontPhoto()
{
    while (!mPhotos.empty() && !mPhotos.front().sprite) {
        if (TTexturePtr texture = TTexture::Get(mPhotos.front().item)) {
            mPhotos.front().sprite = MakePicture(texture, 1, 0.0f);
            mPhotos.front().sprite->SetVisible(false);
        } else {
            mPhotos.erase(mPhotos.begin());
        }
    }
}

// Decides from mNextScreen what plays after the photos and movies. A name without a dot is the key
// of another row, whose values are taken over. "end.swf" becomes the last item with no screen
// after it; "menu.lua" is added to the preload, leaves no item, and stays the next screen. Other
// names clear both.
void CSplashWindow::TakeFinalItem(const std::vector<SplashEntry>& rows)
{
    const TString final = mNextScreen;
    if (final.Length() != 0 && final.FindChar('.') < 0) {
        // The first row of the key counts.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const SplashEntry& r) { return r.key == final; });
        if (row != rows.end()) {
            mItem = row->item;
            mNextScreen = row->nextScreen;
            mCloseName = row->closeName;
            mMusic = row->music;
            mSound = row->sound;
            mPreloadNames = SplitString(row->preloadList, ',');
        }
        return;
    }
    mCloseName = TString();
    if (final.Length() != 0 && IsMovie(final)) {
        mItem = final;
        mNextScreen = TString();
    } else if (final.Length() != 0 && Lower(final).Find(".lua") >= 0) {
        mPreloadNames.push_back(final);
        mItem = TString();
    } else {
        mItem = mNextScreen = TString();
    }
}

bool CSplashWindow::OnTimer()
{
    MakeCurrent();
    if (!mStarted && !mPhotosMode) {
        StartItem();
        mStarted = true;
    }
    // Stands above the first pass, so the marker is written on a later tick at the earliest, once
    // the game is no longer busy.
    if (mFirstPassDone && !mMarkerWritten && !IsBusy()) {
        WriteMarker();
        mMarkerWritten = true;
    }
    // A playing movie holds the sequence here: no countdown and no next item until it stops.
    if ((mMovie && mMovie->IsPlaying()) || !mFirstPassDone) {
        if (!mFirstPassDone)
            FirstPass();
        return true;
    }
    if (mPhotosMode) {
        if (!PhotosTick())
            Finish();
    } else if (mPicture && mCountdown > 0) {
        CountdownStep();
    } else {
        Finish();
    }
    return true;
}

void CSplashWindow::StartItem()
{
    mMarkerWritten = false;
    if (mItem.Length() == 0)
        return;
    if (mItem.Find(".swf") >= 0) {
        OpenMovie(mItem);
    } else {
        if (TTexturePtr texture = TTexture::Get(mItem)) {
            mPicture = MakePicture(texture, 0, 1.0f);
            // A story taken up midway has less time left: with a show time of 320 ticks and a
            // start tick of 100, the countdown begins at 220.
            mCountdown = mSubtitles.GetShowTime() - mSubtitles.GetStartTick();
        }
        mSubtitles.PrepareTextWindows(*this);
        // Set even when the texture did not load, so that the first pass still preloads by the
        // picture's path; CountdownStep then does nothing, the countdown being 0.
        mPictureShown = true;
    }
    PlaySplashSounds(mMusic, mSound);
}

// With a picture up, the preload is handed CountdownStep as its callback, so that time and
// subtitles can move on while files load. Otherwise the names go to StartPreload.
void CSplashWindow::FirstPass()
{
    mMarkerWritten = false;
    CGameMain* game = CGameMain::GetInstance();
    if (mPictureShown) {
        CountdownStep();
        if (game)
            RunPreloadNow(*game, mPreloadNames, [this] { CountdownStep(); });
    } else if (game && !mPreloadNames.empty()) {
        game->StartPreload(mPreloadNames);
    }
    mFirstPassDone = true;
}

// Does one thing per call, in the order photos, movies, final item, and returns false when all
// three are used up, which makes OnTimer finish.
bool CSplashWindow::PhotosTick()
{
    if (!mPhotos.empty() && mCountdown <= 0) {
        mPhotos.erase(mPhotos.begin());
        mCountdown = mSubtitles.GetShowTime();
        LoadFrontPhoto();
        if (!mPhotos.empty())
            mPhotos.front().sprite->SetVisible(true);
        return true;
    }
    if (!mPhotos.empty()) {
        ShowPhoto(mPhotos.front());
        return true;
    }
    if (!mMovies.empty()) {
        // A copy, because the erase on the next line destroys the entry.
        const SplashEntry movie = mMovies.front();
        mMovies.erase(mMovies.begin());
        // Releases the old movie before the new one is constructed; the assignment in OpenMovie
        // alone would have both alive for a moment.
        mMovie.reset();
        PlaySplashSounds(movie.music, movie.sound);
        OpenMovie(movie.item);
        return true;
    }
    if (mItem.Length() != 0) {
        mMovie.reset();
        PlaySplashSounds(mMusic, mSound);
        OpenMovie(mItem);
        // Emptied so that the final item plays once and the next call finds nothing left.
        mItem = TString();
        return true;
    }
    return false;
}

void CSplashWindow::ShowPhoto(SplashEntry& photo)
{
    PlaySplashSounds(photo.music, photo.sound);
    TSprite& sprite = *photo.sprite;
    float& alpha = sprite.spec.alpha;
    // The countdown falls from the show time, so large values are the photo's beginning. It stays
    // untouched for the first kPhotoHiddenTicks, then gains alpha up to 1, and from
    // kPhotoFadeOutTicks down loses it again to 0.
    if (mCountdown > kPhotoFadeOutTicks) {
        if (mCountdown < mSubtitles.GetShowTime() - kPhotoHiddenTicks) {
            sprite.SetVisible(true);
            if (alpha < 1.0f)
                alpha = std::min(alpha + kPhotoFadeStep, 1.0f);
        }
    } else if (alpha > 0.0f) {
        alpha = std::max(alpha - kPhotoFadeStep, 0.0f);
    }
    CountdownStep();
}

void CSplashWindow::CountdownStep()
{
    if (mCountdown <= 0)
        return;
    const int32_t elapsed = Elapsed();
    // Time stands still at a line's waiting tick until a click has let that line go. With a show
    // time of 320 and a waiting tick of 150, the countdown rests at 170 until mLetGo is 150. A
    // result of -1, for no waiting line, does not match an elapsed tick.
    if (elapsed == mSubtitles.WaitingTick(elapsed) && mLetGo != elapsed)
        return;
    --mCountdown;
    mSubtitles.UpdateSplashText(*this, Elapsed());
    KeepCaption();
}

void CSplashWindow::KeepCaption()
{
    const int caption = mSubtitles.LineToResumeAt(Elapsed()) + 1;
    // Writes only when the caption changes, not on every tick; before the first line the caption
    // is 0 and the kept one stands.
    if (!mCaptionKey || caption <= 0 || caption == mKeptCaption)
        return;
    mKeptCaption = caption;
    WriteKey(mCaptionKey, caption);
}

bool CSplashWindow::TakesClickNow() const
{
    const int32_t elapsed = Elapsed();
    // The last test refuses a second click for a line already let go, while it is still on its way
    // out.
    return mPicture && mCountdown > 0 && mSubtitles.TakesClickAt(elapsed) && mLetGo != mSubtitles.WaitingTick(elapsed);
}

void CSplashWindow::OpenMovie(const TString& name)
{
    mMovie = std::make_unique<TFlashHost>(name);
    mMovie->Open(false, true, false);
}

// Music and sound are handled apart, and an empty name leaves what already plays as it is, so an
// entry without music carries on with the earlier one.
void CSplashWindow::PlaySplashSounds(const TString& music, const TString& sound)
{
    CGameMain* game = CGameMain::GetInstance();
    // Names are compared with what this window started, so that a sound that
    // does not load is not asked for again on every tick.
    if (music.Length() != 0 && music.Compare(mPlayingMusic) != 0) {
        // The pause is taken back in Finish, when this window's music stops.
        if (game && game->GetCurrentMusic())
            game->GetCurrentMusic()->Pause(true);
        mPlayingMusic = music;
        if (mMusicSound)
            mMusicSound->Stop();
        mMusicSound = TSound::Get(music, false, kMusicGroup);
        if (mMusicSound)
            mMusicSound->Play(true);
    }
    if (sound.Length() != 0 && sound.Compare(mPlayingSound) != 0) {
        if (CGameScenario* scenario = game ? game->GetActualScenario() : nullptr)
            scenario->StopAllSounds();
        mPlayingSound = sound;
        if (mEffectSound)
            mEffectSound->Stop();
        mEffectSound = TSound::Get(sound, false, kEffectGroup);
        if (mEffectSound)
            mEffectSound->Play(false);
    }
}

void CSplashWindow::Finish()
{
    CGameMain* game = CGameMain::GetInstance();
    // The sounds go with the sequence, so that a later tick that finishes
    // again does not start the menu music once more.
    if (mMusicSound) {
        mMusicSound->Stop();
        mMusicSound.reset();
        mMusic = mPlayingMusic = TString();
        // If lifting the pause reports false, the game's music is started anew instead.
        if (const auto& menuMusic = game ? game->GetCurrentMusic() : nullptr)
            if (!menuMusic->Pause(false))
                menuMusic->Play(true);
    }
    if (mEffectSound) {
        mEffectSound->Stop();
        mEffectSound.reset();
        mSound = mPlayingSound = TString();
    }
    // The story is over: nothing of it is left to take up.
    if (mCaptionKey) {
        mKeptCaption = 0;
        WriteKey(mCaptionKey, 0);
    }
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        // Both names are copied before any dialog is popped, so that nothing below reads this
        // window's members after its dialog has gone.
        const TString nextScreen = mNextScreen;
        const TString closeName = mCloseName;
        if (nextScreen.Length() != 0) {
            // An empty close name names no window: only the splash dialogs go.
            for (TModalWindow* top = manager->GetTopModal(); top;) {
                const TString name = top->GetName();
                // Stops at the first window that is neither a splash dialog nor the one to close:
                // with close name "menu" and a stack of splash, menu, shop from the top, the first
                // two go and shop stays.
                if (name != kDialogName && (closeName.Length() == 0 || name != closeName))
                    break;
                manager->DoPopModal(name);
                TModalWindow* next = manager->GetTopModal();
                // If the pop left the same window on top, going on would loop forever.
                if (next == top)
                    break;
                top = next;
            }
            if (game)
                game->StartPreloadOrShow(nextScreen, true);
        } else {
            manager->PostMessage(new TMessage(1, kDialogName, nullptr));
        }
    }
    HostFiles().Remove(kMarkerDeletePath);
}

void CSplashWindow::WriteMarker()
{
    // Made new, never through a link found at its name: it lies in the
    // program's folder, where anything may have been put.
    IFileSystem& files = HostFiles();
    // Mode "wx" creates the file and fails if one exists; if the name cannot be cleared, opening
    // is not tried at all.
    std::unique_ptr<IHostFile> file = files.ClearName(kMarkerPath) ? files.Open(kMarkerPath, "wx") : nullptr;
    if (!file) {
        // An install the player cannot write to (under /usr, say): the
        // splash goes on without it.
        const int error = errno;
        // The error number is saved before this call, since later calls may change errno. OnTimer
        // counts the marker as written even after a failure, so it is not tried again on every
        // tick.
        CGameMain* game = CGameMain::GetInstance();
        if (!game || game->TakeFirstMarkerFailure())
            TraceLog("The splash's marker \"%s\" could not be made (%s); the splash goes on without it", kMarkerPath,
                     std::strerror(error));
        return;
    }
    // Leaves out the terminating null: the array holds 12 bytes, 11 of them text.
    file->Write(kMarkerText, sizeof(kMarkerText) - 1);
    file->Close();
}

bool CSplashWindow::OnMouseUp(const TPoint&)
{
    if (IsBusy())
        return false;
    if (mPicture && mSubtitles.WaitsForClicks()) {
        // The line goes on to its fade-out, the last one ends the picture
        // at once, as a click always has; a click before the line was read
        // is lost, so that a stray one cannot end the story unseen.
        if (!TakesClickNow())
            return false;
        if (mSubtitles.IsLastLineAt(Elapsed())) {
            // OnTimer finds the countdown at 0 and, once the first pass is done, finishes within
            // this click.
            mCountdown = 0;
            OnTimer();
            return false;
        }
        // A click may come before the waiting tick; the clock then jumps ahead to it. With a show
        // time of 320, a click at tick 120 for a line waiting at 150 sets the countdown to 170,
        // and mLetGo lets CountdownStep pass. The tick is read first, as the jump changes what
        // Elapsed gives.
        mLetGo = mSubtitles.WaitingTick(Elapsed());
        mCountdown = mSubtitles.GetShowTime() - mLetGo;
        return false;
    }
    bool skipped = false;
    if (mMovie && mMovie->IsPlaying()) {
        mMovie->Close();
        skipped = true;
    }
    if (mPicture) {
        mCountdown = 0;
        skipped = true;
    }
    if (!mPhotos.empty() || !mMovies.empty()) {
        // mItem is left alone, so in photos mode this click goes straight to the final item, if
        // there is one, and another click ends that.
        mPhotos.clear();
        mMovies.clear();
        skipped = true;
    }
    if (skipped)
        OnTimer();
    return false;
}

void CSplashWindow::Draw()
{
    TBegin2dGuard twoD;
    if (mPhotosMode) {
        if (!mPhotos.empty()) {
            // Drawn from back to front, so the front photo ends on top. Photos behind it normally
            // have no sprite yet, hence the test.
            for (auto photo = mPhotos.rbegin(); photo != mPhotos.rend(); ++photo)
                if (photo->sprite)
                    DrawPicture(*photo->sprite);
            DrawPicture(*mPhotos.front().sprite);
        }
    } else if (mPicture && mCountdown > 0) {
        DrawPicture(*mPicture);
    }
    // The prompt shows only while a click would be taken.
    const bool asksForAClick = !mSubtitles.WaitsForClicks() || TakesClickNow();
    // A picture that has the prompt but no lines shows it throughout, as any click then ends the
    // picture.
    if (mFirstPassDone && mSubtitles.GetContinueText() && asksForAClick)
        mSubtitles.GetContinueText()->DrawAt(kContinueRect, 1.0f, 0, 1.0f, TTexturePtr());
    // Asks for another draw each time, so that fades and text keep moving.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->Invalidate();
}
