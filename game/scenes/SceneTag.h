#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/Texture.h"

class TTextBlock;

// A few characters on a small picture, centred on a point: the marks a
// puzzle draws from its own rules, so that what the player reads is what
// the rules use (the boat engine's terminals and where its wires swing to,
// the scale's weights). Without its picture the text is drawn alone.
class CSceneTag {
public:
    // The picture under "images/sprites/"; the text in the game's book face
    // at the point size.
    CSceneTag(const TString& picture, int32_t pointSize);
    ~CSceneTag();
    CSceneTag(const CSceneTag&) = delete;
    CSceneTag& operator=(const CSceneTag&) = delete;

    // The picture, its colours multiplied by the tint, and over it the text
    // in the ink, both centred on the point.
    void Draw(const TString& text, const TVec2& centre, const TVec4& ink, const TVec4& tint = TVec4(1, 1, 1, 1)) const;

private:
    TTexturePtr mPicture;
    TTextBlock* mText = nullptr;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};
