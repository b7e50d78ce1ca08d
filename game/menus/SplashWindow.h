#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/String.h"
#include "core/graphics/Sprite.h"
#include "core/windows/Window.h"
#include "game/menus/SplashEntry.h"
#include "game/menus/SplashText.h"

class TFlashHost;
class TSound;

// The window of the game's sequences ("SplashWindow"), inside the
// "SplashWindowDlg" dialog: the row of "SplashList" named by
// "strSplashName" plays a movie or shows a picture for a time, with its
// music, sound and subtitles, preloads the coming screens' scripts, lets a
// click skip, and at its end closes the dialog and opens the next screen.
// Subtitles that ask for a click wait for it, one line a click. The name
// "photos&trailers" shows every picture of a folder, then plays every movie
// there, then a final item: the opening sequence, which a click skips whole.
// A story keeps the reader's place in it under its progress key
// (StoryCaptions): it begins at the caption the key holds (1 the first, 0
// the start), writes 1 as it begins, then each caption the reader comes to,
// and 0 once the story is over, so that a story left midway by a close is
// taken up where it was when its teller opens it again.
class CSplashWindow : public TWindow {
public:
    static constexpr uint32_t kTickMilliseconds = 16;
    static constexpr int32_t kDefaultLogoShowTime = 20;
    // A new photo stays transparent this many ticks, then fades by the step;
    // it fades out over the last ticks.
    static constexpr int32_t kPhotoHiddenTicks = 30;
    static constexpr int32_t kPhotoFadeOutTicks = 60;
    static constexpr float kPhotoFadeStep = 0.05f;

    CSplashWindow();
    ~CSplashWindow() override;

    static TWindow* Create();
    static TClassId ClassId();
    static TWindowCreator GetCreator() { return &Create; }
    TW_WINDOW_CLASS(CSplashWindow, TWindow)

    void Init(TWindowStyle& style) override;
    void Draw() override;
    // One tick of the sequence.
    bool OnTimer() override;
    // Unless a preload runs: lets the subtitle line that waits go, skips
    // the current item, or the whole opening; never takes the click.
    bool OnMouseUp(const TPoint& point) override;

    // Lets go of the movie that plays, if any.
    void CloseMovie();

    int32_t GetCountdown() const { return mCountdown; }
    bool IsPhotosMode() const { return mPhotosMode; }
    const TString& GetItem() const { return mItem; }
    const TString& GetNextScreen() const { return mNextScreen; }
    const std::vector<TString>& GetPreloadNames() const { return mPreloadNames; }
    const std::vector<SplashEntry>& GetPhotos() const { return mPhotos; }
    const std::vector<SplashEntry>& GetMovies() const { return mMovies; }
    const TSpritePtr& GetPicture() const { return mPicture; }
    const CSplashText& GetSubtitles() const { return mSubtitles; }

private:
    void MakeCurrent();
    // The photos are listed by their names and each is loaded as it comes to
    // the front: the opening shows one at a time, and the start of the game
    // does not wait for pictures shown seconds later.
    void LoadPhotosAndTrailers(const TLuaTable* list);
    // Loads the front photo; a photo that cannot be loaded is dropped.
    void LoadFrontPhoto();
    // Where the opening sequence goes after the folder.
    void TakeFinalItem(const std::vector<SplashEntry>& rows);
    // Regular mode, first tick: the movie opened or the picture shown.
    void StartItem();
    void FirstPass();
    // Photos mode after the first tick; false once nothing is left.
    bool PhotosTick();
    void ShowPhoto(SplashEntry& photo);
    void CountdownStep();
    int32_t Elapsed() const { return mSubtitles.GetShowTime() - mCountdown; }
    // The picture's subtitle line takes a click now.
    bool TakesClickNow() const;
    // The key holds the caption the reader has before them now.
    void KeepCaption();
    void Finish();
    void PlaySplashSounds(const TString& music, const TString& sound);
    void OpenMovie(const TString& name);
    void WriteMarker();
    void Select(const SplashEntry& row);

    TString mSplashName;
    TString mItem;
    TString mNextScreen;
    TString mCloseName;
    TString mTextConfig;
    TString mMusic;
    TString mSound;
    TString mPlayingMusic;
    TString mPlayingSound;
    // Null for a sequence that is no story with captions.
    const char* mCaptionKey = nullptr;
    // The caption the key was last given (1 the first).
    int32_t mKeptCaption = 0;
    std::unique_ptr<TFlashHost> mMovie;
    TSpritePtr mPicture;
    bool mFirstPassDone = false;
    bool mPhotosMode = false;
    bool mStarted = false;
    bool mPictureShown = false;
    bool mMarkerWritten = false;
    std::vector<SplashEntry> mMovies;
    std::vector<SplashEntry> mPhotos;
    std::vector<TString> mPreloadNames;
    CSplashText mSubtitles;
    int32_t mCountdown = 0;
    // The waiting tick of the subtitle line that a click has let go.
    int32_t mLetGo = -1;
    std::shared_ptr<TSound> mMusicSound;
    std::shared_ptr<TSound> mEffectSound;
};
