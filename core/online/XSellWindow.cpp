#include "core/online/XSellWindow.h"

#include "core/base/Log.h"
#include "core/runtime/Platform.h"
#include "core/settings/XmlNode.h"
#include "core/windows/WindowStyle.h"
#include "core/windows/widgets/Text.h"

namespace {

const char* const kDefaultConfig = "xsell/xsell.xml";
// The link colour when the description's is not six characters long.
const char* const kDefaultLinkColor = "003cff";
const char* const kDescriptionFormat = "descrip%d";
const char* const kButtonFormat = "xsellbutton%d";
// Besides the game buttons, the windows placed by their centre.
const char* const kCentredWindows[] = {"sitelogo", "tessarinelogo", "gamesite"};

// Window positions are 32-bit and wrap, as everywhere in the window tree.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

void Hide(TWindow* window)
{
    if (window)
        window->SetFlags(window->GetFlags() & ~static_cast<uint32_t>(kWindowVisible));
}

void ShowText(TWindow* window, const TString& text)
{
    if (window && window->IsKindOf(TText::ClassId()))
        static_cast<TText*>(window)->SetText(text);
}

}  // namespace

TXSellWindow::TXSellWindow() : mConfig(kDefaultConfig) { BindScriptFunctions(); }

TXSellWindow::~TXSellWindow() = default;

TWindow* TXSellWindow::Create() { return new TXSellWindow; }

TClassId TXSellWindow::ClassId() { return ClassIdOf(&TXSellWindow::Create); }

void TXSellWindow::Init(TWindowStyle& style)
{
    mConfig = style.GetString("config", kDefaultConfig);
    mAutoExpand = style.GetBool("autoexpand", false);
}

TWindow* TXSellWindow::FindNumbered(const char* format, int32_t number)
{
    return FindChild(TString::Format(format, number));
}

void TXSellWindow::SetupXSell()
{
    // Links of an earlier description do not survive one that lacks them.
    mGameLinks.fill(TString());
    mSiteLink = TString();
    int32_t games = 0;
    {
        TXmlNode document;
        document.Load(mConfig.CStr());
        if (TXmlNode* xsell = document.FindChild("xsell")) {
            xsell->ResetChildIterator();
            TString name;
            TXmlNode* child = nullptr;
            while (xsell->GetNextChild(name, child))
                if (name == "gameinfo")
                    ShowGame(++games, *child);
            if (const TXmlNode* site = xsell->FindChild("sitelink"))
                mSiteLink = site->GetAttribute("link");
            else
                Hide(FindChild("gamesite"));
            if (const TXmlNode* centre = xsell->FindChild("centertext")) {
                ShowText(FindChild("centertext1"), centre->GetAttribute("text1"));
                ShowText(FindChild("centertext2"), centre->GetAttribute("text2"));
            }
        }
    }
    for (int32_t slot = games + 1; slot <= kGameSlots; ++slot) {
        Hide(FindNumbered(kDescriptionFormat, slot));
        Hide(FindNumbered(kButtonFormat, slot));
    }
    for (int32_t button = 1; button <= kGameLinks; ++button)
        if (TWindow* window = FindNumbered(kButtonFormat, button))
            MoveCentreToCorner(*window);
    for (const char* name : kCentredWindows)
        if (TWindow* window = FindChild(name))
            MoveCentreToCorner(*window);
}

void TXSellWindow::ShowGame(int32_t number, const TXmlNode& game)
{
    if (TWindow* window = FindNumbered(kDescriptionFormat, number); window && window->IsKindOf(TText::ClassId())) {
        TString text = game.GetAttribute("description");
        const TString linkText = game.GetAttribute("linktext");
        if (linkText.Length() > 0) {
            TString color = game.GetAttribute("color");
            if (color.Length() != 6)
                color = kDefaultLinkColor;
            // The text widget's markup: an underlined, coloured link whose id
            // names the game's button, which a click on it presses.
            text += TString::Format(" <u><font color=\"%s\"><a id='", color.CStr());
            text += TString::Format(kButtonFormat, number);
            text += "'>";
            text += linkText;
            text += "</a></font></u>";
        }
        static_cast<TText*>(window)->SetText(text);
    }
    if (number <= kGameLinks)
        mGameLinks[size_t(number - 1)] = game.GetAttribute("link");
}

void TXSellWindow::MoveCentreToCorner(TWindow& window) const
{
    const TRect screen = window.GetScreenRect();
    TPoint topLeft(screen.left, screen.top);
    TPoint bottomRight(screen.right, screen.bottom);
    if (TWindow* parent = window.GetParent(); parent && mAutoExpand) {
        parent->ScreenToWindow(topLeft);
        parent->ScreenToWindow(bottomRight);
    }
    const int64_t halfWidth = (int64_t(bottomRight.x) - topLeft.x) / 2;
    const int64_t halfHeight = (int64_t(bottomRight.y) - topLeft.y) / 2;
    window.MoveTo(Wrap(topLeft.x - halfWidth), Wrap(topLeft.y - halfHeight));
}

void TXSellWindow::LaunchGameLink(int32_t number)
{
    if (number < 0 || number > kGameLinks) {
        TraceLog("TXSellWindow::LaunchGameLink: there is no link %d", number);
        return;
    }
    const TString& link = number == 0 ? mSiteLink : mGameLinks[size_t(number - 1)];
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->OpenUrl(link);
}
