#include "game/scenes/SceneTag.h"

#include "core/graphics/DrawSpec.h"
#include "core/graphics/TextBlock.h"

namespace {

constexpr const char* kFont = "images/fonts/insula.mvec";

}  // namespace

CSceneTag::CSceneTag(const TString& picture, int32_t pointSize)
    : mPicture(TTexture::Get(TString("images/sprites/") + picture, 0))
{
    // Without a picture the text keeps a box of a few characters.
    mWidth = mPicture ? int32_t(mPicture->GetWidth()) : 3 * pointSize;
    mHeight = mPicture ? int32_t(mPicture->GetHeight()) : 2 * pointSize;
    mText = TTextBlock::Create(TString(), mWidth, mHeight, TTextBlock::kCenterLines | TTextBlock::kCenterVertically,
                               kFont, pointSize, TVec4(0, 0, 0, 1));
}

CSceneTag::~CSceneTag() { TTextBlock::Destroy(mText); }

void CSceneTag::Draw(const TString& text, const TVec2& centre, const TVec4& ink, const TVec4& tint) const
{
    if (mPicture) {
        TDrawSpec spec(centre, 1.0f, 1.0f, 0);
        spec.color = tint;
        mPicture->Draw(spec);
    }
    if (!mText)
        return;
    // Bold: a mark is read at a glance, over wood or brass.
    mText->SetText(TString("<b>") + text + "</b>");
    mText->SetColor(ink);
    const TVec2 corner(centre.x - float(mWidth) * 0.5f, centre.y - float(mHeight) * 0.5f);
    mText->Draw(corner, mHeight, 1.0f, 0, 1.0f, nullptr);
}
