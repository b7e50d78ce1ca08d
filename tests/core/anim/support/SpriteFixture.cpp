/*
 * Installs the fixture itself as animation host and default timer, so that sprite tasks land in
 * the test's own list and time stands still until the test moves it. AddAnimation writes a
 * description as XML and hands it to AddFile, and MakeSprite then shows it by name. RunUntil and
 * FramesUntil drive the tasks one millisecond at a time.
 */
#include "tests/core/anim/support/SpriteFixture.h"

#include "core/base/Log.h"
#include "core/files/MemoryFile.h"
#include "core/script/Script.h"
#include "tests/support/FileContents.h"

SpriteFixture::SpriteFixture()
{
    SetLogFolder((host.Root() + "/log").c_str());
    TAssetManager::SetInstance(&manager);
    IAnimationHost::Install(this);
    SetDefaultTimerSource(this);
}

SpriteFixture::~SpriteFixture()
{
    // The tasks go first, while the host, timer and asset manager they may call on are still
    // installed.
    tasks.Clear();
    SetDefaultTimerSource(nullptr);
    IAnimationHost::Install(nullptr);
    TAssetManager::SetInstance(nullptr);
    TScript::SetDefaultPath("assets/?;?;../?;../../?");
    SetLogFolder(nullptr);
}

void SpriteFixture::AddFile(const std::string& name, const std::string& bytes)
{
    std::string& kept = files[name] = bytes;
    // The pointer leads into the map's own string, which stays in place when other names are added
    // and lives as long as the fixture.
    RegisterMemoryFile(name.c_str(), kept.data(), kept.size());
}

void SpriteFixture::AddAnimation(const std::string& name, int frameCount, const std::string& script)
{
    std::string text = "<sequence name=\"" + name + "\"><img name=\"" + name + ".png\"/><framelist>";
    // Frames lie side by side and differ in regy: frame 2 has x = 20 and regy = 2.
    for (int i = 0; i < frameCount; ++i)
        text += "<frame x=\"" + std::to_string(10 * i) + "\" y=\"0\" w=\"10\" h=\"20\" regx=\"5\" regy=\"" +
                std::to_string(i) + "\"/>";
    text += "</framelist>";
    if (!script.empty()) {
        std::string escaped;
        // The script becomes a double-quoted attribute. Going character by character keeps the
        // ampersand of an inserted entity from being escaped again.
        for (char c : script) {
            if (c == '&')
                escaped += "&amp;";
            else if (c == '<')
                escaped += "&lt;";
            else if (c == '"')
                escaped += "&quot;";
            else
                escaped += c;
        }
        text += "<script luascript=\"" + escaped + "\"/>";
    }
    AddFile("anims/" + name + ".xml", text + "</sequence>");
    // Without a display only the sheet's presence counts.
    AddFile("anims/" + name + ".png", "sheet");
}

TAnimatedSpritePtr SpriteFixture::MakeSprite(const std::string& name)
{
    TAnimatedSpritePtr sprite = TAnimatedSprite::Create(0);
    sprite->SetTexture(TAnimatedTexture::Create(("anims/" + name).c_str(), "", ""));
    return sprite;
}

void SpriteFixture::RunUntil(uint32_t time)
{
    while (now < time) {
        // Time moves before the pass, so from 1000 the first pass runs at 1001 and the last at the
        // given time; a time already reached runs nothing.
        ++now;
        tasks.Run(0);
    }
}

std::vector<std::string> SpriteFixture::FramesUntil(const TAnimatedSprite& sprite, uint32_t time)
{
    std::vector<std::string> frames;
    // The frame shown at the start is only the baseline and is not reported.
    int32_t last = sprite.GetCurrentFrame();
    while (now < time) {
        ++now;
        tasks.Run(0);
        if (sprite.GetCurrentFrame() != last) {
            last = sprite.GetCurrentFrame();
            frames.push_back(std::to_string(now) + ":" + std::to_string(last));
        }
    }
    return frames;
}

std::string SpriteFixture::LogText() { return FileContents(GetLogPath()); }
