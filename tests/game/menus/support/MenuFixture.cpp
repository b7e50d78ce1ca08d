#include "tests/game/menus/support/MenuFixture.h"

#include "core/windows/Window.h"
#include "core/windows/WindowManager.h"

void MenuFixture::WriteStrings(const std::map<std::string, std::string>& strings)
{
    std::string xml = "<Workbook><Table>";
    for (const auto& [label, text] : strings)
        xml += "<Row><Cell><Data>" + label + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
    WriteAsset("strings.xml", xml + "</Table></Workbook>");
}

void MenuFixture::StartMenus()
{
    StartShell();
}

TWindow* MenuFixture::Find(const std::string& name)
{
    TWindow* root = Manager().GetRootWindow();
    return root ? root->FindChild(name.c_str()) : nullptr;
}
