// The game state's own mute rule, which a handler that consumes "mute"
// turns off, and handlers added while the handlers are being told. What
// handlers see of the table on the running platform is the table of
// GameStateHandlersTest.cpp.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/runtime/GameStateHandler.h"

namespace {

struct HandlerLog {
    std::vector<std::string> calls;
};

class RecordingHandler : public TGameStateHandler {
public:
    RecordingHandler(HandlerLog& log, std::string tag) : mLog(log), mTag(std::move(tag)) {}

    bool SetState(const char* name, const char* value) override
    {
        mLog.calls.push_back(mTag + " set " + name + "=" + value);
        return consume;
    }

    bool consume = false;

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

}  // namespace
