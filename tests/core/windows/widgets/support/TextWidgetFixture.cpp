/*
 * Prepares fonts and message recording for tests of text widgets. The constructor writes two small
 * font files, installs its own font cache, adds a listener and sets the default style and text
 * mode; TakeMessages later delivers what was posted and hands over the record.
 */
#include "tests/core/windows/widgets/support/TextWidgetFixture.h"

#include "core/windows/Message.h"
#include "core/windows/MessageListener.h"
#include "tests/core/support/FontImage.h"

namespace {

constexpr int16_t kUnit = 128;

class MessageRecorder : public TMessageListener {
public:
    // Keeps a reference to the caller's vector, which must therefore outlive the recorder's last
    // message.
    explicit MessageRecorder(std::vector<std::string>& messages) : mMessages(messages) {}
    bool OnMessage(TMessage* message) override
    {
        mMessages.push_back(std::to_string(message->GetType()) + " " + message->GetName().CStr());
        return true;
    }

private:
    std::vector<std::string>& mMessages;
};

// Each glyph is 40 units wide, which makes 10 pixels at 10 points.
TGlyph Glyph(uint32_t code)
{
    // Ascent 24 and descent 8 units: a font unit is a quarter pixel at 10 points.
    return {code, -24 * kUnit, 8 * kUnit, 40 * kUnit, 0, 40 * kUnit};
}

std::string Bytes(const std::vector<TGlyph>& glyphs)
{
    const std::vector<uint8_t> image = FontImage(glyphs);
    return std::string(image.begin(), image.end());
}

}  // namespace

TextWidgetFixture::TextWidgetFixture()
{
    std::vector<TGlyph> editGlyphs;
    for (uint32_t code = 0x20; code < 0x7F; ++code)
        editGlyphs.push_back(Glyph(code));
    editGlyphs.push_back(Glyph(0xE9));
    editGlyphs.push_back(Glyph(0x1F600));
    // Written before the default style below names the file.
    WriteAsset("fonts/edit.mvec", Bytes(editGlyphs));
    WriteAsset(TFontCache::kDefaultFontFile, Bytes({Glyph(0x20AC), Glyph(0xFFFD)}));
    TFontCache::SetInstance(&fonts);
    manager->AddListener(new MessageRecorder(messages));
    Run("SetDefaultStyle{ font = { 'fonts/edit.mvec', 10 } }");
    // As when the platform loaded its string tables: "#" marks a literal.
    manager->SetScriptTextMode(true);
}

TextWidgetFixture::~TextWidgetFixture()
{
    // The windows go while their fonts are still installed.
    manager.reset();
    TFontCache::SetInstance(nullptr);
}

std::vector<std::string> TextWidgetFixture::TakeMessages()
{
    manager->DeliverMessages();
    std::vector<std::string> taken;
    // The swap empties the record, so the next call returns only newer messages.
    taken.swap(messages);
    return taken;
}
