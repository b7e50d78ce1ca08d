#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/anim/AnimationHost.h"
#include "core/anim/AnimatedSprite.h"
#include "core/base/Clock.h"
#include "core/runtime/AssetManager.h"
#include "core/runtime/TaskList.h"
#include "tests/core/support/FileTestHost.h"

// Animated sprites over a task list of the test's own, a timer the test
// sets and random numbers it chooses, with descriptions in memory files.
class SpriteFixture : public FileLayerTest, public IAnimationHost, public ITimerSource {
protected:
    SpriteFixture();
    ~SpriteFixture() override;

    void AdoptTask(TTask* task) override { tasks.PushBack(task); }
    bool RemoveTask(TTask* task) override { return tasks.Remove(task); }
    uint32_t Rand() override { return nextRandom; }
    uint32_t GetTimer() override { return now; }

    void AddFile(const std::string& name, const std::string& bytes);
    // A description "anims/<name>.xml" of frameCount frames 10 pixels wide,
    // with the script when one is given, and its sheet "anims/<name>.png".
    void AddAnimation(const std::string& name, int frameCount, const std::string& script = "");
    // A sprite showing the description.
    TAnimatedSpritePtr MakeSprite(const std::string& name);
    // Runs the task list at each millisecond up to the time.
    void RunUntil(uint32_t time);
    // The sprite's frame after each task pass that changed it, up to the
    // time, as "time:frame".
    std::vector<std::string> FramesUntil(const TAnimatedSprite& sprite, uint32_t time);
    static std::string LogText();

    TTaskList tasks;
    uint32_t now = 1000;
    uint32_t nextRandom = 0;
    TAssetManager manager;
    std::map<std::string, std::string> files;
};
