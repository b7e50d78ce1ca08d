#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/graphics/RenderDisplay.h"

// A display side for tests. Every operation is recorded as one line of text
// with its arguments ("BeginFrame(0)", "DrawVertices(6, 2, 4)": primitive
// type, vertex mode, count; "FillRect(0, 0, 300, 64, 0, 0, 0, 0, none)";
// textures as "64x32" or "none"), and each draw keeps a copy of its
// vertices and indices. Queries (GetViewport, GetViewportScale, GetOption,
// RequiresSquareTextures) are answered from the fields below, not recorded.
class RecordingDisplay : public IRenderDisplay {
public:
    struct Draw {
        int32_t primitiveType = 0;
        int32_t mode = 0;
        std::vector<TVertex> vertices;
        // Empty for a draw without indices.
        std::vector<uint16_t> indices;
    };

    std::vector<std::string> calls;
    std::vector<Draw> draws;

    // What the begins answer.
    bool frameResult = true;
    bool renderTargetResult = true;
    bool begin2dResult = true;
    bool begin3dResult = true;
    bool squareTextures = false;
    // The current viewport; pushes save it and pops restore it.
    TRect viewport{0, 0, 800, 600};
    std::vector<TRect> savedViewports;
    // What GetViewportScale answers: the factor while scaled is set.
    bool viewportScaled = false;
    float viewportScale = 1;
    // SetOption stores here; GetOption answers "" for keys not stored.
    std::map<std::string, std::string> options;

    static std::string Describe(const TTexturePtr& texture);

    bool BeginFrame(bool keepPreviousFrame) override;
    void EndFrame(bool present) override;
    bool BeginRenderTarget(const TTexturePtr& texture, int32_t mode) override;
    void EndRenderTarget() override;
    bool Begin2d() override;
    void End2d() override;
    bool Begin3d() override;
    void End3d() override;
    void DrawVertices(int32_t primitiveType, const TVertexSet& vertices) override;
    void DrawIndexedVertices(int32_t primitiveType, const TVertexSet& vertices, const uint16_t* indices,
                             uint32_t indexCount) override;
    void FillRect(const TRect& rect, const TVec4& color, const TTexturePtr& texture) override;
    void SetTexture(const TTexturePtr& texture) override;
    void SetBlendMode(int32_t mode) override;
    void SetCullMode(int32_t mode) override;
    void SetTextureFilter(int32_t filter) override;
    void SetOption(const TString& key, const TString& value) override;
    TString GetOption(const TString& key) override;
    bool RequiresSquareTextures() override;
    TRect GetViewport() override;
    bool GetViewportScale(float& scale) override;
    void PushViewport(const TRect& rect) override;
    void PopViewport() override;
    void SetClipRect(const TRect& clip) override;

private:
    void Record(const std::string& line) { calls.push_back(line); }
    void RecordDraw(int32_t primitiveType, const TVertexSet& vertices, const uint16_t* indices, uint32_t indexCount);
};
