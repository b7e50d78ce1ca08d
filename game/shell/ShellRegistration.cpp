#include "game/shell/ShellRegistration.h"

#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/widgets/TextEdit.h"
#include "game/shell/GameMain.h"
#include "game/shell/NamedCommandRelay.h"
#include "game/scenario/ItemListPage.h"
#include "game/shell/PlaceholderWindow.h"
#include "game/shell/ProfileManager.h"

const std::vector<TWindowType>& GetGameWindowTypes()
{
    // Placeholders until the folders above register their classes over
    // them (the screens' from the screen catalogue); "TextEdit" keeps the
    // framework's edit until the game has its own.
    static const std::vector<TWindowType> types = {
        {"MainMenu", &CreatePlaceholderWindow<"CMainMenu">},
        {"GameMenu", &CreatePlaceholderWindow<"CGameMenu">},
        {"MiniGameMenu", &CreatePlaceholderWindow<"CMiniGameMenu">},
        {"GameWindow", &CreatePlaceholderWindow<"CGameWindow">},
        {"OptionsWindow", &CreatePlaceholderWindow<"COptions">},
        {"NewgameWindow", &CreatePlaceholderWindow<"CNewGame">},
        {"CreditWindow", &CreatePlaceholderWindow<"CNewGame">},
        {"InstructionWindow", &CreatePlaceholderWindow<"CInstructions">},
        {"TextEdit", &TTextEdit::Create},
        {"ChoosePlayerWindow", &CreatePlaceholderWindow<"CChoosePlayerWindow">},
        {"particleWindow", &CreatePlaceholderWindow<"CParticleWindow">},
        {"ItemListPage", &CItemListPage::Create},
        {"ProfNotes", &CreatePlaceholderWindow<"CNotes">},
        {"InventoryWindow", &CreatePlaceholderWindow<"CInventoryWindow">},
        {"MapsWindow", &CreatePlaceholderWindow<"CGameMaps">},
        {"MapsWnd", &CreatePlaceholderWindow<"CMapsWnd">},
        {"GeneralTextBox", &CreatePlaceholderWindow<"CGeneralTextBox">},
        {"SplashWindow", &CreatePlaceholderWindow<"CSplashWindow">},
        {"HelpBoxBoxWindow", &CreatePlaceholderWindow<"CHelpWindow">},
        {"profhausewindow", &CreatePlaceholderWindow<"CProfHause">},
        {"ProfsafeWindow", &CreatePlaceholderWindow<"CProfSafeWindow">},
        {"ProfPuzzleWindow", &CreatePlaceholderWindow<"CProfPuzzleWindow">},
        {"museumbackwindow", &CreatePlaceholderWindow<"CMuseumBack">},
        {"museumbackreceptionwindow", &CreatePlaceholderWindow<"CMuseumBackReception">},
        {"museummappuzzlewindow", &CreatePlaceholderWindow<"CMuseumMapPuzzle">},
        {"ferrandshowwindow", &CreatePlaceholderWindow<"CFerrandShow">},
        {"ferrandarmwindow", &CreatePlaceholderWindow<"CFerrandArm">},
        {"ixtlacoyawindow", &CreatePlaceholderWindow<"CIxtlacoyaShow">},
        {"IxtlacoyaMiniGameWindow", &CreatePlaceholderWindow<"CIxtlacoyaMiniGame">},
        {"chamberwindow", &CreatePlaceholderWindow<"CChamber">},
        {"storageroomwindow", &CreatePlaceholderWindow<"CStorageRoom">},
        {"museumbibiliothecwindow", &CreatePlaceholderWindow<"CMuseumBibliotheque">},
        {"darkroomwindow", &CreatePlaceholderWindow<"CDarkRoom">},
        {"darkroompuzzlewindow", &CreatePlaceholderWindow<"CDarkRoomPuzzle">},
        {"ProfbagWindow", &CreatePlaceholderWindow<"CProfBagWindow">},
        {"MuseumScaleWindow", &CreatePlaceholderWindow<"CMuseumScaleWindow">},
        {"elbibliothequewindow", &CreatePlaceholderWindow<"CElBibliotheque">},
        {"restauratorwindow", &CreatePlaceholderWindow<"CElbibRestaurator">},
        {"landing_stagewindow", &CreatePlaceholderWindow<"CVillageLandingStage">},
        {"boatenginewindow", &CreatePlaceholderWindow<"CBoatEngine">},
        {"merchant_housewindow", &CreatePlaceholderWindow<"CVillageMerchantHouse">},
        {"cardpuzzlewindow", &CreatePlaceholderWindow<"CCardPuzzle">},
        {"village_storagewindow", &CreatePlaceholderWindow<"CVillageStorage">},
        {"village_prof_housewindow", &CreatePlaceholderWindow<"CVillageProfHouse">},
        {"research_areawindow", &CreatePlaceholderWindow<"CResearchArea">},
        {"earth_temple_doorwindow", &CreatePlaceholderWindow<"CEarthTempleDoor">},
        {"air_temple_doorwindow", &CreatePlaceholderWindow<"CAirTempleDoor">},
        {"fire_temple_doorwindow", &CreatePlaceholderWindow<"CFireTempleDoor">},
        {"water_temple_doorwindow", &CreatePlaceholderWindow<"CWaterTempleDoor">},
        {"earth_templewindow", &CreatePlaceholderWindow<"CEarthTempleOltar">},
        {"earth_templewindow_mini", &CreatePlaceholderWindow<"CEarthTempleOltarMini">},
        {"fire_templewindow", &CreatePlaceholderWindow<"CFireTempleOltar">},
        {"fire_templewindow_mini", &CreatePlaceholderWindow<"CFireTempleOltarMini">},
        {"air_templewindow", &CreatePlaceholderWindow<"CAirTempleOltar">},
        {"air_templewindow_mini", &CreatePlaceholderWindow<"CAirTempleOltarMini">},
        {"water_templewindow", &CreatePlaceholderWindow<"CWaterTempleOltar">},
        {"water_templewindow_mini", &CreatePlaceholderWindow<"CWaterTempleOltarMini">},
        {"main_temple_doorwindow", &CreatePlaceholderWindow<"CMainTempleDoor">},
        {"main_temple_oltar_window", &CreatePlaceholderWindow<"CMainTempleOltar">},
    };
    return types;
}

void RegisterShell(TWindowManager& manager, CGameMain& game, CProfileManager& profiles)
{
    for (const TWindowType& type : GetGameWindowTypes())
        manager.RegisterWindowType(type.name, type.creator);
    manager.AddListener(new CNamedCommandRelay);
    IWindowScriptHost* script = manager.GetScript();
    if (!script)
        return;
    game.BindScriptFunctions(script->GetState());
    profiles.BindScriptFunctions(script->GetState());
}
