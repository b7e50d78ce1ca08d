/*
 * Stands in for real movie controls: calls are written to a journal, and the answers come from
 * settings on the owning TFakeMovieControls. CreateControl hands out controls that share the
 * owner's journal, variables and failure switches, so changing a setting affects controls already
 * made.
 */
#include "host/movie/FakeMovieControls.h"

#include <utility>

namespace {

// Keeps a reference to its owner and writes to it even on destruction, so the owner must outlive
// it.
class TFakeMovieControl : public IMovieControl {
public:
    explicit TFakeMovieControl(TFakeMovieControls& owner) : mOwner(owner) { ++mOwner.liveControls; }
    ~TFakeMovieControl() override
    {
        mOwner.journal.push_back("Release");
        --mOwner.liveControls;
    }

    bool PutMovie(const std::string& path) override { return Call("Movie", "Movie " + path); }
    bool PutLoop(bool loop) override { return Call("Loop", loop ? "Loop 1" : "Loop 0"); }
    std::optional<bool> GetPlaying() override
    {
        if (!Call("Playing", "Playing") || mOwner.playing.empty())
            return std::nullopt;
        const bool answer = mOwner.playing.front();
        // The last answer stays and repeats: {true, false} yields true, false, false and so on.
        if (mOwner.playing.size() > 1)
            mOwner.playing.erase(mOwner.playing.begin());
        return answer;
    }
    bool Stop() override { return Call("Stop", "Stop"); }
    bool Play() override { return Call("Play", "Play"); }
    std::optional<std::string> GetVariable(const std::string& name) override
    {
        if (!Call("GetVariable", "GetVariable " + name))
            return std::nullopt;
        auto found = mOwner.variables.find(name);
        // An unset variable is a successful call that answers "undefined"; nullopt is kept for a
        // failed one.
        return found == mOwner.variables.end() ? std::string("undefined") : found->second;
    }
    bool SetVariable(const std::string& name, const std::string& value) override
    {
        // A failed call is journalled but leaves the variable unchanged.
        if (!Call("SetVariable", "SetVariable " + name + "=" + value))
            return false;
        mOwner.variables[name] = value;
        return true;
    }
    std::optional<int32_t> FlashVersion() override
    {
        if (!Call("FlashVersion", "FlashVersion"))
            return std::nullopt;
        return mOwner.version;
    }
    void BlockContextMenu() override { mOwner.journal.push_back("BlockContextMenu"); }

private:
    // Journals the call; false when it fails.
    bool Call(const std::string& member, std::string entry)
    {
        // Journalled before the outcome is decided, so failed calls show up too.
        mOwner.journal.push_back(std::move(entry));
        return !mOwner.windowGone && mOwner.failing.count(member) == 0;
    }

    TFakeMovieControls& mOwner;
};

}  // namespace

bool TFakeMovieControls::LoadHost()
{
    journal.push_back("LoadHost");
    return hostLoads;
}

std::unique_ptr<IMovieControl> TFakeMovieControls::CreateControl(HWND, int width, int height, bool blockInput)
{
    journal.push_back("CreateControl " + std::to_string(width) + "x" + std::to_string(height) +
                      (blockInput ? " blocked" : ""));
    if (createFails)
        return nullptr;
    // A new control brings the window back, or its calls would fail at once.
    windowGone = false;
    return std::make_unique<TFakeMovieControl>(*this);
}

// Hands over the entries and leaves the journal empty, so the next call returns only what came
// after.
std::vector<std::string> TFakeMovieControls::TakeJournal() { return std::exchange(journal, {}); }
