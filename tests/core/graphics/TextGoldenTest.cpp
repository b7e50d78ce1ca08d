// Text in the built-in font as the soft device draws it, through the vector
// drawer the platform installs and calibrates with its first display mode:
// plain, bold, italic, outlined, rotated and clipped.

#include "core/graphics/TextBlock.h"
#include "tests/support/SoftRenderFixture.h"

#include <memory>

namespace {

class GoldenText : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(kWidth, kHeight);
    }

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 64;
};

TEST_F(GoldenText, TheBuiltInFontInEachStyle)
{
    const TVec4 ink(0.1f, 0.1f, 0.1f, 1);
    constexpr uint32_t kPaper = 0xFFF4F0E4;
    const struct {
        const char* picture;
        const char* markup;
        int32_t pointSize;
        TVec4 color;
        uint32_t paper;
        float top;
        float degrees;       // about the block's top left corner
        int32_t clipHeight;  // lines whose bottom lies below it are left out
    } cases[] = {
        {"text_plain", "Tarnwick Trail<br>plain 0123", 16, ink, kPaper, 4, 0, kHeight},
        // Bold beside upright text: the strokes widen the glyphs.
        {"text_bold", "plain <b>bold</b><br><b>Trail</b> Trail", 22, ink, kPaper, 2, 0, kHeight},
        {"text_italic", "<i>Tarnwick Trail</i><br>up <i>italic</i> up", 16, ink, kPaper, 4, 0, kHeight},
        {"text_outlined", "<outline color=\"#203C78\" size=\"2\">Outlined</outline>", 22, TVec4(1, 0.85f, 0.2f, 1),
         0xFF909090, 8, 0, kHeight},
        {"text_rotated", "Rotated text", 16, TVec4(0.6f, 0.1f, 0.1f, 1), kPaper, 44, -20, kHeight},
        // The third line's bottom lies below 40: it is left out.
        {"text_clipped", "first line<br>second line<br>third line", 16, TVec4(0.1f, 0.3f, 0.1f, 1), kPaper, 4, 0, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        std::unique_ptr<TTextBlock, void (*)(TTextBlock*)> block(
            TTextBlock::Create(c.markup, kWidth, kHeight, 0, "__DEFAULT", c.pointSize, c.color), TTextBlock::Destroy);
        ASSERT_NE(block, nullptr);
        block->SetRotation(c.degrees, 0, 0);
        ASSERT_TRUE(DrawFrame([&] {
            Renderer().SetBlendMode(TRenderer::kBlendOpaque);
            DrawFan(Quad(0, 0, kWidth, kHeight, c.paper));
            Renderer().SetBlendMode(TRenderer::kBlendNormal);
            block->Draw(TVec2(6, c.top), c.clipHeight, 1.0f, 0, 1.0f, nullptr);
        }));
        ExpectFrameGolden(c.picture);
    }
}

}  // namespace
