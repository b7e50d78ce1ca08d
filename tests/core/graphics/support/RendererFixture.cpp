/*
 * Points the process-wide log folder, timer source and font cache at this fixture's members for
 * one test, and takes them out again afterwards.
 */
#include "tests/core/graphics/support/RendererFixture.h"

#include <fstream>

#include "core/base/Log.h"
#include "core/settings/Config.h"

RendererFixture::RendererFixture() : renderer(recording.Renderer()), display(recording.Display())
{
    SetLogFolder(logs.Path().c_str());
    SetDefaultTimerSource(&timer);
    TFontCache::SetInstance(&fonts);
}

RendererFixture::~RendererFixture()
{
    // The globals still point at members here; they are cleared before those members are
    // destroyed.
    SetLogFolder(nullptr);
    SetDefaultTimerSource(nullptr);
    TFontCache::SetInstance(nullptr);
    TRenderer::SetRootRectQuery(nullptr);
    ClearConfig();
}

std::vector<std::string> RendererFixture::LogMessages() const
{
    std::vector<std::string> messages;
    std::ifstream log(logs.Path() + "/logfile.txt");
    // The cut is after the first ": ", so a later one stays part of the message.
    for (std::string line; std::getline(log, line);)
        messages.push_back(line.substr(line.find(": ") + 2));
    return messages;
}

TTexturePtr RendererFixture::MakeTexture(int32_t width, int32_t height, uint8_t flags)
{
    auto texture = std::make_shared<TTexture>();
    texture->SetSize(width, height);
    texture->SetFlags(flags);
    return texture;
}
