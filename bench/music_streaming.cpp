// Sound as the game plays it: one music track streamed from its Ogg file and
// eight short effects held in memory and played again and again, through the
// sound manager's service passes and the device's mixing, on a virtual clock
// so that only the work is timed. The figures: the process's CPU time for
// the whole track beside what oggdec takes to decode the same file (the
// floor for any player of it), and that time as a share of one core while
// the music plays. A second benchmark times the mixing alone.
#include <benchmark/benchmark.h>

#include "core/base/Clock.h"
#include "core/files/FileNameMap.h"
#include "core/files/FileSystem.h"
#include "core/runtime/AssetManager.h"
#include "core/sound/OggDataSource.h"
#include "core/sound/Sound.h"
#include "host/sound/FakeSoundDevice.h"
#include "host/system/HostServices.h"
#include "host/system/FakeClock.h"
#include "host/system/TempFolder.h"
#include "tests/core/support/OggWriter.h"
#include "win32/sound/SoundManager.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>

namespace {

constexpr double kMusicSeconds = 60.0;
constexpr int kEffects = 8;
constexpr uint32_t kEffectPeriodMs = 3000;
constexpr int kRuns = 5;

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// A melody of three voices over a little noise, so that the encoder has
// something like music to work on.
std::string MakeMusic()
{
    const int rate = 44100;
    const size_t frames = static_cast<size_t>(kMusicSeconds * rate);
    std::vector<float> samples(2 * frames);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.02f, 0.02f);
    const double notes[] = {220.0, 246.9, 261.6, 293.7, 329.6, 349.2, 392.0, 440.0};
    for (size_t i = 0; i < frames; ++i) {
        size_t beat = i / (rate / 2);
        double t = double(i) / rate;
        double value = 0;
        for (int voice = 0; voice < 3; ++voice)
            value += 0.2 * std::sin(2 * M_PI * notes[(beat * (voice + 1) + voice * 2) % 8] * (voice + 1) * t);
        samples[2 * i] = static_cast<float>(value) + noise(random);
        samples[2 * i + 1] = static_cast<float>(value * 0.8) + noise(random);
    }
    return EncodeOgg(samples, 2, rate, 0.4f);
}

class TSoundScene {
public:
    TSoundScene()
    {
        SetFileSystemHost(mHost->files.get(), mHost->folders.get());
        SetDefaultTimerSource(&mTimer);
        TAssetManager::SetInstance(&mAssets);
        RegisterOggDataSourceBuilder();
        WriteFile("music.ogg", MakeMusic());
        for (int i = 0; i < kEffects; ++i) {
            TTone tone{i % 2 ? 22050 : 44100, 1, 0.4 + 0.1 * i, 300.0 + 150 * i, 0.4f};
            WriteFile("effect" + std::to_string(i) + ".ogg", EncodeTone(tone));
        }
    }
    ~TSoundScene()
    {
        TAssetManager::SetInstance(nullptr);
        SetDefaultTimerSource(nullptr);
        SetFileSystemHost(nullptr, nullptr);
        GetFileNameMap().Clear();
    }

    std::string MusicPath() const { return mFolder.Path() + "/music.ogg"; }

    // Plays the whole track with the effects; the CPU seconds it took.
    double Play()
    {
        auto device = std::make_unique<TFakeSoundDevice>(mClock);
        TFakeSoundDevice& output = *device;
        output.SetCapture(false);
        TSoundManager manager(std::move(device), false);
        ISoundManager::SetInstance(&manager);
        double start = ProcessCpuSeconds();
        manager.Init(0);
        std::shared_ptr<TSound> music = TSound::Get("music.ogg", false, 1001);
        std::vector<std::shared_ptr<TSound>> effects;
        for (int i = 0; i < kEffects; ++i)
            effects.push_back(TSound::Get(("effect" + std::to_string(i) + ".ogg").c_str(), true, 1100));
        music->Play(false);
        for (uint32_t ms = 0; ms < kMusicSeconds * 1000; ms += 10) {
            // Each effect starts again every 3 s, one after the other: six
            // or so play at any time, each in its two-second buffer.
            for (int i = 0; i < kEffects; ++i)
                if ((ms + kEffectPeriodMs - i * kEffectPeriodMs / kEffects) % kEffectPeriodMs == 0)
                    effects[i]->Play(false);
            mClock.Advance(10);
            output.Pump();
            if (ms % TSoundManager::kThreadWakeMs == 0)
                manager.ServiceStreams(true);
            manager.Update();
        }
        music.reset();
        effects.clear();
        double spent = ProcessCpuSeconds() - start;
        ISoundManager::SetInstance(nullptr);
        return spent;
    }

private:
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream(mFolder.Path() + "/" + name, std::ios::binary) << bytes;
        GetFileNameMap().Set(name.c_str(), (mFolder.Path() + "/" + name).c_str());
    }

    TTempFolder mFolder;
    std::unique_ptr<THostServices> mHost = THostServices::CreateLinux();
    TFakeClock mClock;
    TPlatformTimer mTimer{mClock};
    TAssetManager mAssets;
};

// oggdec's CPU time for decoding the file to nothing; negative without it.
double OggdecSeconds(const std::string& path)
{
    pid_t child = fork();
    if (child == 0) {
        execlp("oggdec", "oggdec", "-Q", "-o", "/dev/null", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// Nine buffers mixed into 1024 output frames, as one audio callback does:
// a stereo track at the output rate and mono effects at two rates.
void MixNineBuffers(benchmark::State& state)
{
    TFakeClock clock;
    TFakeSoundDevice device(clock);
    device.Open();
    std::vector<std::unique_ptr<ISoundBuffer>> buffers;
    for (int i = 0; i < 9; ++i) {
        TWaveFormat format{WAVE_FORMAT_PCM,
                           uint16_t(i == 0 ? 2 : 1),
                           uint32_t(i % 2 ? 22050 : 44100),
                           0,
                           uint16_t(i == 0 ? 4 : 2),
                           16};
        format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
        TSoundBufferDesc desc{DSBCAPS_CTRLVOLUME, format.avgBytesPerSec * 2, &format};
        std::unique_ptr<ISoundBuffer> buffer;
        device.CreateSoundBuffer(desc, buffer);
        buffer->SetVolume(-300 * i);
        buffer->Play(DSBPLAY_LOOPING);
        buffers.push_back(std::move(buffer));
    }
    std::vector<int16_t> out(2 * 1024);
    for (auto _ : state) {
        device.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(MixNineBuffers);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    TSoundScene scene;
    // The machine is shared: the best of a few runs is the fairest figure.
    double ours = 1e9, oggdec = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        ours = std::min(ours, scene.Play());
        oggdec = std::min(oggdec, OggdecSeconds(scene.MusicPath()));
    }
    std::printf("music streaming: %.3f s of CPU for %.0f s of music and %d effects\n", ours, kMusicSeconds, kEffects);
    if (oggdec > 0) {
        std::printf("oggdec: %.3f s of CPU for the same file\n", oggdec);
        std::printf("music streaming vs oggdec: ratio %.2f\n", ours / oggdec);
    } else {
        std::printf("music streaming vs oggdec: oggdec is not installed (vorbis-tools)\n");
    }
    std::printf("music streaming: %.2f%% of a core\n", 100.0 * ours / kMusicSeconds);
    return 0;
}
