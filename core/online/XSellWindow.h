#pragma once

#include <array>
#include <cstdint>

#include "core/base/String.h"
#include "core/script/OwnedScriptFunctions.h"
#include "core/windows/Window.h"

class TXmlNode;
struct lua_State;

// The cross-selling window: a layout written in the window scripts that
// advertises other games. Below it, found by name at any depth, lie up to
// eight description texts "descrip1".. with their link buttons
// "xsellbutton1"..; the texts "centertext1" and "centertext2"; the pictures
// "sitelogo" and "tessarinelogo"; and the site's button "gamesite". An XML
// description (the style's "config", "xsell/xsell.xml" by default) names the
// games ("gameinfo": description, linktext, color, link, in order), the site
// ("sitelink": link) and the centred texts ("centertext": text1, text2).
//
// Scripts make it as "XSellWindow" and drive it through two global script
// functions, bound to the window made last: "SetupXSell" fills the layout,
// "LaunchGameLink"(n) opens link n in the browser (0 the site, 1 to 7 the
// games). When the window goes, both do nothing.
class TXSellWindow : public TWindow {
public:
    // Places the layout has for games; only the first kGameLinks keep a link
    // (an eighth game's description still shows).
    static constexpr int32_t kGameSlots = 8;
    static constexpr int32_t kGameLinks = 7;

    TXSellWindow();
    ~TXSellWindow() override;

    // The creator of the window type "XSellWindow".
    static TWindow* Create();
    static TClassId ClassId();
    TW_WINDOW_CLASS(TXSellWindow, TWindow)

    // Reads "config" and "autoexpand" only: the window takes no name, place
    // or size from its style here (PostCreate still lays it out).
    void Init(TWindowStyle& style) override;

    // Reads the description again and applies it: the description texts
    // with their links, the site link ("gamesite" hidden without one), the
    // centred texts, the places without a game hidden, and the buttons and
    // pictures moved so that their centres lie where their top-left corners
    // were (again on every call). A missing or unreadable description hides
    // every game's place and leaves every link empty.
    void SetupXSell();
    // 0 opens the site link, 1 to kGameLinks a game's link (an empty link
    // too); other numbers are logged and do nothing.
    void LaunchGameLink(int32_t number);

private:
    // "SetupXSell" and "LaunchGameLink" bound to this window, when a window
    // script runs.
    void BindScriptFunctions();
    // Argument 1 must be a number.
    int LaunchGameLinkFromScript(lua_State* L);
    // Game number (from 1) of the description.
    void ShowGame(int32_t number, const TXmlNode& game);
    // The window of the name made from the format and number; null for none.
    TWindow* FindNumbered(const char* format, int32_t number);
    void MoveCentreToCorner(TWindow& window) const;

    std::array<TString, kGameLinks> mGameLinks;
    TString mSiteLink;
    TString mConfig;
    // The windows moved are placed in their parents' coordinates; without
    // it, in screen coordinates.
    bool mAutoExpand = false;
    TOwnedScriptFunctions mScriptFunctions;
};
