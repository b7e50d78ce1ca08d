// The cross-selling window's XML description, plain or in the ZXML
// container, read by the window over a layout with all its places: eight
// description texts (laid out in the built-in font, so that the markup made
// from the description is read too) and buttons, the centred texts, the two
// logos and the site's button. The document, read on its own, says what the
// window must show: the places of the games it names (at most eight) shown
// and the rest hidden, each game's description at the start of its text and
// its link text in its link, the site's button hidden only when an "xsell"
// element lacks "sitelink", and every button and logo moved by half its size.
// Every link number is then tried.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/base/Clock.h"
#include "core/files/MemoryFile.h"
#include "core/files/VirtualFiles.h"
#include "core/graphics/FontCache.h"
#include "core/online/XSellWindow.h"
#include "core/runtime/Task.h"
#include "core/script/LuaTable.h"
#include "core/settings/XmlNode.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Text.h"
#include "fuzz/window_fuzz_support.h"
#include "lua/lua.h"

namespace {

const char* const kDescription = "xsell/xsell.xml";

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void SetField(lua_State* L, const char* key, double value)
{
    lua_pushstring(L, key);
    lua_pushnumber(L, value);
    lua_settable(L, -3);
}

// A child of the window, initialised from a style of its place and size.
TWindow* Add(TWindow& parent, TWindow* child, const TString& name, lua_State* L, int x, int y, int w, int h)
{
    parent.AddChild(child, false);
    lua_newtable(L);
    SetField(L, "x", x);
    SetField(L, "y", y);
    SetField(L, "w", w);
    SetField(L, "h", h);
    TLuaTable table(L);
    TWindowStyle style(&table);
    child->Init(style);
    child->SetName(name);
    return child;
}

bool Shown(TWindow* window) { return window->GetFlags() & kWindowVisible; }

bool EndsWith(const TString& text, const TString& end)
{
    return text.Length() >= end.Length() && text.Substring(text.Length() - end.Length()) == end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzTimer timer;
    static TFontCache fonts;
    TFontCache::SetInstance(&fonts);
    SetDefaultTimerSource(&timer);
    RegisterMemoryFile(kDescription, data, size);

    auto manager = std::make_unique<TWindowManager>(std::make_unique<TFuzzWindowHost>(timer));
    auto* root = new TModalWindow;
    manager->SetRootWindow(root);
    auto* xsell = static_cast<TXSellWindow*>(TXSellWindow::Create());
    root->AddChild(xsell, false);
    lua_State* L = lua_open();
    lua_newtable(L);
    {
        TLuaTable table(L);
        TWindowStyle style(&table);
        xsell->Init(style);
    }
    for (int slot = 1; slot <= TXSellWindow::kGameSlots; ++slot) {
        Add(*xsell, TText::Create(), TString::Format("descrip%d", slot), L, 8, 20 * slot, 200, 18);
        Add(*xsell, TWindow::Create(), TString::Format("xsellbutton%d", slot), L, 260, 20 * slot, 41, 17);
    }
    Add(*xsell, TText::Create(), "centertext1", L, 0, 0, 320, 18);
    Add(*xsell, TText::Create(), "centertext2", L, 0, 200, 320, 18);
    const char* const centred[] = {"sitelogo", "tessarinelogo", "gamesite"};
    for (const char* name : centred)
        Add(*xsell, TWindow::Create(), name, L, 100, 220, 33, 15);

    xsell->SetupXSell();

    TXmlNode document;
    document.Load(kDescription);
    TXmlNode* description = document.FindChild("xsell");
    int games = 0;
    if (description) {
        description->ResetChildIterator();
        TString name;
        TXmlNode* game = nullptr;
        while (description->GetNextChild(name, game)) {
            if (name != "gameinfo")
                continue;
            if (++games > TXSellWindow::kGameSlots)
                continue;
            const TString text = static_cast<TText*>(xsell->FindChild(TString::Format("descrip%d", games)))->GetText();
            const TString linkText = game->GetAttribute("linktext");
            Check(text.Substring(0, game->GetAttribute("description").Length()) == game->GetAttribute("description"));
            Check(linkText.Length() == 0 ? text == game->GetAttribute("description")
                                         : EndsWith(text, linkText + "</a></font></u>"));
        }
    }
    for (int slot = 1; slot <= TXSellWindow::kGameSlots; ++slot) {
        Check(Shown(xsell->FindChild(TString::Format("descrip%d", slot))) == (slot <= games));
        TWindow* button = xsell->FindChild(TString::Format("xsellbutton%d", slot));
        Check(Shown(button) == (slot <= games));
        Check(button->GetRect().left == (slot < TXSellWindow::kGameSlots ? 240 : 260));
    }
    Check(Shown(xsell->FindChild("gamesite")) == !(description && !description->FindChild("sitelink")));
    for (const char* name : centred)
        Check(xsell->FindChild(name)->GetRect() == TRect(84, 213, 117, 228));
    for (int number = -1; number <= TXSellWindow::kGameSlots + 1; ++number)
        xsell->LaunchGameLink(number);

    manager.reset();
    lua_close(L);
    EraseFileName(kDescription);
    SetDefaultTimerSource(nullptr);
    return 0;
}
