#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/online/GameStateHandler.h"

namespace {

struct HandlerLog {
    std::vector<std::string> calls;
};

class RecordingHandler : public TGameStateHandler {
public:
    RecordingHandler(HandlerLog& log, std::string tag) : mLog(log), mTag(std::move(tag)) {}
    ~RecordingHandler() override { mLog.calls.push_back(mTag + " deleted"); }

    bool SetState(const char* name, const char* value) override
    {
        mLog.calls.push_back(mTag + " set " + name + "=" + value);
        return consume;
    }
    const char* GetState(const char* name, const char* value) override
    {
        if (rewrite.empty() || std::string(name) != rewriteName)
            return value;
        return rewrite.c_str();
    }
    bool QueryPauseGame() override
    {
        mLog.calls.push_back(mTag + " pause?");
        return pause;
    }
    void Shutdown() override
    {
        mLog.calls.push_back(mTag + " shutdown");
        TGameStateHandler::Shutdown();
    }

    bool consume = false;
    bool pause = false;
    std::string rewriteName, rewrite;

private:
    HandlerLog& mLog;
    std::string mTag;
};

class FakeVolume : public TGameStateVolume {
public:
    float GetMasterVolume() override { return volume; }
    void SetMasterVolume(float v) override
    {
        volume = v;
        ++sets;
    }
    float volume = 0.75f;
    int sets = 0;
};

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EXPECT_EQ(TGameState::GetInstance(), nullptr);  // nothing before the platform allows it
        TGameState::AllowCreation(true);
        TGameState::SetVolumeControl(&volume);
        state = TGameState::GetInstance();
        ASSERT_NE(state, nullptr);
    }
    void TearDown() override
    {
        TGameState::DestroyInstance();
        TGameState::AllowCreation(false);
        TGameState::SetVolumeControl(nullptr);
    }

    HandlerLog log;  // outlives the handlers, which TearDown deletes
    FakeVolume volume;
    TGameState* state = nullptr;
};

TEST_F(GameStateTest, IncrementCountsFromCurrentValueInBothForms)
{
    struct Case {
        const char* before;  // nullptr: unset
        const char* name;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        {nullptr, "++level", "", "1"},
        {"1", "++level", "ignored", "2"},
        {"abc", "++level", "", "1"},
        {"41", "level", "++", "42"},
        {"7", "level", "++whatever", "8"},
        {"7", "level", "+1", "+1"},
        {"2147483647", "level", "++", "-2147483648"},
    };
    for (const Case& c : cases) {
        TGameState::DestroyInstance();
        state = TGameState::GetInstance();
        if (c.before)
            state->SetState("level", c.before);
        state->SetState(c.name, c.value);
        EXPECT_STREQ(state->GetState("level").CStr(), c.after) << c.name << " " << c.value;
        EXPECT_STREQ(state->GetState("++level").CStr(), "");
    }
}

TEST_F(GameStateTest, HandlersSeeStoredValueAndFirstConsumerStopsThePass)
{
    auto* first = new RecordingHandler(log, "first");
    auto* second = new RecordingHandler(log, "second");
    first->consume = true;
    TGameState::AddHandler(first);
    TGameState::AddHandler(second);

    state->SetStateInt("score", 12);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first set score=12"}));
    EXPECT_STREQ(state->GetState("score").CStr(), "12");

    TGameState::DestroyInstance();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first set score=12", "first shutdown",
                                                   "first deleted", "second shutdown",
                                                   "second deleted"}));
}

TEST_F(GameStateTest, HandlerRewritesReadsButNotStoredValue)
{
    auto* handler = new RecordingHandler(log, "h");
    handler->rewriteName = "title";
    handler->rewrite = "hosted";
    TGameState::AddHandler(handler);

    state->SetState("title", "plain");
    EXPECT_STREQ(state->GetState("title").CStr(), "hosted");
    handler->rewrite.clear();
    EXPECT_STREQ(state->GetState("title").CStr(), "plain");

    // Every handler is asked in turn; the later one's answer wins.
    class Appending : public TGameStateHandler {
    public:
        bool SetState(const char*, const char*) override { return false; }
        const char* GetState(const char*, const char* value) override
        {
            mText = std::string(value) + "+later";
            return mText.c_str();
        }

    private:
        std::string mText;
    };
    handler->rewrite = "hosted";
    TGameState::AddHandler(new Appending);
    EXPECT_STREQ(state->GetState("title").CStr(), "hosted+later");
}

TEST_F(GameStateTest, MuteSavesVolumeOnceAndRestoresOnce)
{
    state->SetState("mute", "1");
    state->SetState("mute", "1");
    EXPECT_EQ(volume.volume, 0.0f);
    EXPECT_EQ(volume.sets, 1);
    EXPECT_TRUE(state->QueryMuteGame());

    state->SetState("mute", "0");
    state->SetState("mute", "0");
    EXPECT_EQ(volume.volume, 0.75f);
    EXPECT_EQ(volume.sets, 2);
    EXPECT_FALSE(state->QueryMuteGame());
}

TEST_F(GameStateTest, ConsumedMuteChangeLeavesVolumeAlone)
{
    auto* handler = new RecordingHandler(log, "h");
    handler->consume = true;
    TGameState::AddHandler(handler);
    state->SetState("mute", "1");
    EXPECT_EQ(volume.sets, 0);
    EXPECT_TRUE(state->QueryMuteGame());  // still read from the stored value
}

TEST_F(GameStateTest, QueriesStopAtFirstTrue)
{
    auto* a = new RecordingHandler(log, "a");
    auto* b = new RecordingHandler(log, "b");
    auto* c = new RecordingHandler(log, "c");
    b->pause = true;
    TGameState::AddHandler(a);
    TGameState::AddHandler(b);
    TGameState::AddHandler(c);
    EXPECT_TRUE(state->QueryPauseGame());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a pause?", "b pause?"}));
    EXPECT_FALSE(state->QueryRestartMode());
    EXPECT_FALSE(state->QueryJumpToMenu());
}

TEST_F(GameStateTest, HandlerAddedWhileBeingAskedIsAskedInTheSamePass)
{
    // Enough new handlers to make the list move its storage.
    class Recruiter : public RecordingHandler {
    public:
        Recruiter(HandlerLog& log) : RecordingHandler(log, "recruiter"), mLog(log) {}
        bool SetState(const char* name, const char* value) override
        {
            for (int i = 0; i < 64; ++i)
                TGameState::AddHandler(new RecordingHandler(mLog, "recruit" + std::to_string(i)));
            return RecordingHandler::SetState(name, value);
        }

    private:
        HandlerLog& mLog;
    };
    TGameState::AddHandler(new Recruiter(log));
    TGameState::AddHandler(new RecordingHandler(log, "second"));

    state->SetState("x", "1");
    ASSERT_EQ(log.calls.size(), 66u);
    EXPECT_EQ(log.calls[0], "recruiter set x=1");
    EXPECT_EQ(log.calls[1], "second set x=1");
    EXPECT_EQ(log.calls[2], "recruit0 set x=1");
    EXPECT_EQ(log.calls[65], "recruit63 set x=1");
}

TEST(GameStateHandlers, MayBeAddedBeforeTheTableExists)
{
    HandlerLog log;
    ASSERT_EQ(TGameState::GetInstance(), nullptr);
    TGameState::AddHandler(new RecordingHandler(log, "early"));
    TGameState::AllowCreation(true);
    TGameState::GetInstance()->SetState("x", "1");
    TGameState::DestroyInstance();
    TGameState::AllowCreation(false);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"early set x=1", "early shutdown", "early deleted"}));
}

} // namespace
