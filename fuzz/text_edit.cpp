// Arbitrary key strokes, characters, pasted and set texts through a text edit
// in a modal window, in the built-in font. After every step the caret must
// lie within the text, the text block must show the text (or its stars),
// quoted for the markup, with the caret marker at the caret or without it,
// and a step that edits nothing must leave the text as it was. The default
// font, a memory file, draws U+FFFD, so that malformed bytes are taken where
// utf8 or password allow.
//
// Bytes: the mode (bit 0 utf8, bit 1 password, bit 2 focus), the length
// limit (minus 4), the size of the ignore string and its bytes, the initial
// text's size and its bytes, then steps: an operation byte and its operands.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Clock.h"
#include "core/files/MemoryFile.h"
#include "core/graphics/FontCache.h"
#include "core/graphics/MarkupChar.h"
#include "core/runtime/Task.h"
#include "core/script/LuaTable.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/TextEdit.h"
#include "fuzz/window_fuzz_support.h"
#include "lua/lua.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

class Input {
public:
    Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool Done() const { return mAt >= mSize; }
    uint8_t Byte() { return mAt < mSize ? mData[mAt++] : 0; }
    TString Bytes(size_t count)
    {
        count = std::min(count, mSize - mAt);
        const std::string bytes(reinterpret_cast<const char*>(mData + mAt), count);
        mAt += count;
        return TString(bytes.c_str());
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
};

void SetField(lua_State* L, const char* key, double value)
{
    lua_pushstring(L, key);
    lua_pushnumber(L, value);
    lua_settable(L, -3);
}

void SetField(lua_State* L, const char* key, const TString& value)
{
    lua_pushstring(L, key);
    lua_pushstring(L, value.CStr());
    lua_settable(L, -3);
}

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// An ".mvec" image whose glyphs have empty outlines and a 40-unit box.
std::vector<uint8_t> FontImage(const std::vector<uint32_t>& codes)
{
    std::vector<uint8_t> image = {'M', 'V', 'C', '4'};
    Put(image, uint32_t(codes.size()), 2);
    image.insert(image.end(), 6, 0);
    const uint32_t outlines = uint32_t(12 + 18 * codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        Put(image, codes[i], 4);
        for (int16_t field : {0, 40 * 128, -30 * 128, 10 * 128, 40 * 128})
            Put(image, uint16_t(field), 2);
        Put(image, uint32_t(outlines + i), 4);
    }
    image.insert(image.end(), codes.size(), 0x08);
    return image;
}

TString Shown(const TTextEdit& edit, bool password)
{
    if (!password)
        return edit.GetText();
    TString stars;
    for (int i = 0; i < edit.GetText().Length(); ++i)
        stars += '*';
    return stars;
}

void CheckDisplay(const TTextEdit& edit, bool password)
{
    const TString text = edit.GetText();
    Check(edit.GetCaret() <= uint32_t(text.Length()));
    const TString shown = Shown(edit, password);
    const int caret = int(edit.GetCaret());
    const TString display = edit.TText::GetText();
    // Shown quoted for the markup: a typed "<" opens no tag.
    Check(display == QuoteMarkup(shown) ||
          display == QuoteMarkup(shown.Substring(0, caret)) + "<cursor>" + QuoteMarkup(shown.Substring(caret)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFontCache fonts;
    static TFuzzTimer timer;
    static const std::vector<uint8_t> defaultFont = FontImage({0x20AC, 0xFFFD});
    RegisterMemoryFile(TFontCache::kDefaultFontFile, defaultFont.data(), defaultFont.size());
    TFontCache::SetInstance(&fonts);
    SetDefaultTimerSource(&timer);
    timer.now = 0;

    Input input(data, size);
    const uint8_t mode = input.Byte();
    const bool password = mode & 2;
    const int length = int(input.Byte() % 40) - 4;
    const TString ignore = input.Bytes(input.Byte() % 8);
    const TString initial = input.Bytes(input.Byte() % 16);

    auto manager = std::make_unique<TWindowManager>(std::make_unique<TFuzzWindowHost>(timer));
    auto* root = new TModalWindow;
    manager->SetRootWindow(root);
    auto* edit = static_cast<TTextEdit*>(TTextEdit::Create());
    root->AddChild(edit, true);
    lua_State* L = lua_open();
    lua_newtable(L);
    SetField(L, "w", 200);
    SetField(L, "h", 20);
    SetField(L, "length", length);
    SetField(L, "utf8", (mode & 1) ? 1 : 0);
    SetField(L, "password", password ? 1 : 0);
    SetField(L, "ignore", ignore);
    SetField(L, "label", initial);
    {
        TLuaTable table(L);
        TWindowStyle style(&table);
        edit->Init(style);
    }
    if (mode & 4)
        manager->SetFocus(edit);
    CheckDisplay(*edit, password);

    while (!input.Done()) {
        const TString before = edit->GetText();
        bool edits = true;
        switch (input.Byte() % 8) {
        case 0:
            edit->OnChar(char(input.Byte()));
            break;
        case 1:
            edit->OnCharString(input.Bytes(1 + input.Byte() % 4));
            break;
        case 2: {
            const char key = char(input.Byte());
            edit->OnKeyDown(key, input.Byte() & 0xF);
            break;
        }
        case 3:
            edit->OnKeyDown(char(TPlatformEvent::ArrowLeft), 0);
            edits = false;
            break;
        case 4:
            edit->OnKeyDown(char(TPlatformEvent::ArrowRight), 0);
            edits = false;
            break;
        case 5:
            edit->OnKeyDown(char(TPlatformEvent::DeleteKey), 0);
            break;
        case 6:
            edit->Paste(input.Bytes(input.Byte() % 48));
            break;
        default:
            timer.now += input.Byte() * 8u;
            edit->OnTimer();
            edits = false;
            break;
        }
        manager->DeliverMessages();
        CheckDisplay(*edit, password);
        if (!edits)
            Check(edit->GetText() == before);
    }

    manager.reset();
    lua_close(L);
    SetDefaultTimerSource(nullptr);
    return 0;
}
