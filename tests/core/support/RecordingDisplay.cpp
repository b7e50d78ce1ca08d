/*
 * Stands in for a real display by turning each operation into text in calls, while draws also go
 * into a list with their data. The begin methods record first and then return the answer the test
 * has set, so a refused begin still shows up in calls. Viewports and options are really kept,
 * because the queries must give back what was set earlier. Nothing is drawn.
 */
#include "tests/core/support/RecordingDisplay.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace {

std::string Join(std::initializer_list<std::string> parts)
{
    std::string text;
    // The comma depends on whether text has been gathered yet, so "1" and "2" become "1, 2" with
    // none in front.
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::string Text(const TRect& rect)
{
    return Join(
        {std::to_string(rect.left), std::to_string(rect.top), std::to_string(rect.right), std::to_string(rect.bottom)});
}

// Shortest form: 1, 0.5.
std::string Text(float value)
{
    char text[32];
    // Six significant digits hide float rounding: 0.1f, which is not exactly 0.1, still reads as
    // 0.1.
    snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::string RecordingDisplay::Describe(const TTexturePtr& texture)
{
    // Only the size identifies a texture here, so two textures of equal size give the same text.
    return texture ? std::to_string(texture->GetWidth()) + "x" + std::to_string(texture->GetHeight()) : "none";
}

bool RecordingDisplay::BeginFrame(bool keepPreviousFrame)
{
    // A bool becomes 0 or 1 in the text, not false or true.
    Record("BeginFrame(" + std::to_string(keepPreviousFrame) + ")");
    return frameResult;
}

void RecordingDisplay::EndFrame(bool present) { Record("EndFrame(" + std::to_string(present) + ")"); }

bool RecordingDisplay::BeginRenderTarget(const TTexturePtr& texture, int32_t mode)
{
    Record("BeginRenderTarget(" + Join({Describe(texture), std::to_string(mode)}) + ")");
    return renderTargetResult;
}

void RecordingDisplay::EndRenderTarget() { Record("EndRenderTarget"); }

bool RecordingDisplay::Begin2d()
{
    Record("Begin2d");
    return begin2dResult;
}

void RecordingDisplay::End2d() { Record("End2d"); }

bool RecordingDisplay::Begin3d()
{
    Record("Begin3d");
    return begin3dResult;
}

void RecordingDisplay::End3d() { Record("End3d"); }

void RecordingDisplay::RecordDraw(int32_t primitiveType, const TVertexSet& vertices, const uint16_t* indices,
                                  uint32_t indexCount)
{
    // The arrays are copied because the caller's pointers need only be good during the call, while
    // tests look at the draws later.
    Draw draw;
    draw.primitiveType = primitiveType;
    draw.mode = vertices.mode;
    // With null vertices the copy stays empty, though the line in calls still shows the count that
    // was passed.
    if (vertices.vertices)
        draw.vertices.assign(vertices.vertices, vertices.vertices + vertices.count);
    if (indices)
        draw.indices.assign(indices, indices + indexCount);
    draws.push_back(std::move(draw));
}

void RecordingDisplay::DrawVertices(int32_t primitiveType, const TVertexSet& vertices)
{
    // One draw adds one line to calls and one entry to draws, so the entries in draws follow the
    // order of the draw lines.
    Record("DrawVertices(" +
           Join({std::to_string(primitiveType), std::to_string(vertices.mode), std::to_string(vertices.count)}) + ")");
    RecordDraw(primitiveType, vertices, nullptr, 0);
}

void RecordingDisplay::DrawIndexedVertices(int32_t primitiveType, const TVertexSet& vertices, const uint16_t* indices,
                                           uint32_t indexCount)
{
    Record("DrawIndexedVertices(" +
           Join({std::to_string(primitiveType), std::to_string(vertices.mode), std::to_string(vertices.count),
                 std::to_string(indexCount)}) +
           ")");
    RecordDraw(primitiveType, vertices, indices, indexCount);
}

void RecordingDisplay::FillRect(const TRect& rect, const TVec4& color, const TTexturePtr& texture)
{
    // The text holds nine values: the four edges, the four color parts and the texture. A fill
    // adds no entry to draws.
    Record("FillRect(" +
           Join({Text(rect), Text(color.x), Text(color.y), Text(color.z), Text(color.w), Describe(texture)}) + ")");
}

void RecordingDisplay::SetTexture(const TTexturePtr& texture) { Record("SetTexture(" + Describe(texture) + ")"); }

void RecordingDisplay::SetBlendMode(int32_t mode) { Record("SetBlendMode(" + std::to_string(mode) + ")"); }

void RecordingDisplay::SetCullMode(int32_t mode) { Record("SetCullMode(" + std::to_string(mode) + ")"); }

void RecordingDisplay::SetTextureFilter(int32_t filter) { Record("SetTextureFilter(" + std::to_string(filter) + ")"); }

void RecordingDisplay::SetOption(const TString& key, const TString& value)
{
    Record("SetOption(" + Join({key.CStr(), value.CStr()}) + ")");
    // A second value for the same key replaces the first, while calls keeps both lines.
    options[key.CStr()] = value.CStr();
}

TString RecordingDisplay::GetOption(const TString& key)
{
    // Looks the key up with find, since indexing the map would add an empty entry for an unknown
    // key.
    const auto found = options.find(key.CStr());
    return found == options.end() ? TString() : TString(found->second.c_str());
}

bool RecordingDisplay::RequiresSquareTextures() { return squareTextures; }

TRect RecordingDisplay::GetViewport() { return viewport; }

bool RecordingDisplay::GetViewportScale(float& scale)
{
    // The factor is written even when the answer is false, so callers must go by the returned
    // value.
    scale = viewportScale;
    return viewportScaled;
}

void RecordingDisplay::PushViewport(const TRect& rect)
{
    Record("PushViewport(" + Text(rect) + ")");
    // The old viewport is saved before it is replaced. After pushing A and then B, the first pop
    // brings back A and the second the viewport from before A.
    savedViewports.push_back(viewport);
    viewport = rect;
}

void RecordingDisplay::PopViewport()
{
    Record("PopViewport");
    // Taking the last element of an empty list is undefined, so an unmatched pop fails the test
    // and leaves the viewport alone. Its line is already in calls.
    if (savedViewports.empty()) {
        ADD_FAILURE() << "PopViewport without a saved viewport";
        return;
    }
    viewport = savedViewports.back();
    savedViewports.pop_back();
}

void RecordingDisplay::SetClipRect(const TRect& clip) { Record("SetClipRect(" + Text(clip) + ")"); }
