#include "game/shell/ShellRegistration.h"

#include "core/windows/WindowManager.h"
#include "core/windows/WindowScriptHost.h"
#include "core/windows/widgets/TextEdit.h"
#include "game/shell/GameMain.h"
#include "game/scenario/ItemListPage.h"
#include "game/scenes/StandInSceneWindow.h"
#include "game/shell/PlaceholderWindow.h"
#include "game/shell/ProfileManager.h"

const std::vector<TWindowType>& GetGameWindowTypes()
{
    // Classes not built yet are placeholders, the scenes and puzzles
    // stand-ins that play their scene tables; "TextEdit" keeps the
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
        {"profhausewindow", &CreateStandInSceneWindow<"CProfHause">},
        {"ProfsafeWindow", &CreateStandInSceneWindow<"CProfSafeWindow">},
        {"ProfPuzzleWindow", &CreateStandInSceneWindow<"CProfPuzzleWindow">},
        {"museumbackwindow", &CreateStandInSceneWindow<"CMuseumBack">},
        {"museumbackreceptionwindow", &CreateStandInSceneWindow<"CMuseumBackReception">},
        {"museummappuzzlewindow", &CreateStandInSceneWindow<"CMuseumMapPuzzle">},
        {"ferrandshowwindow", &CreateStandInSceneWindow<"CFerrandShow">},
        {"ferrandarmwindow", &CreateStandInSceneWindow<"CFerrandArm">},
        {"ixtlacoyawindow", &CreateStandInSceneWindow<"CIxtlacoyaShow">},
        {"IxtlacoyaMiniGameWindow", &CreateStandInSceneWindow<"CIxtlacoyaMiniGame">},
        {"chamberwindow", &CreateStandInSceneWindow<"CChamber">},
        {"storageroomwindow", &CreateStandInSceneWindow<"CStorageRoom">},
        {"museumbibiliothecwindow", &CreateStandInSceneWindow<"CMuseumBibliotheque">},
        {"darkroomwindow", &CreateStandInSceneWindow<"CDarkRoom">},
        {"darkroompuzzlewindow", &CreateStandInSceneWindow<"CDarkRoomPuzzle">},
        {"ProfbagWindow", &CreateStandInSceneWindow<"CProfBagWindow">},
        {"MuseumScaleWindow", &CreateStandInSceneWindow<"CMuseumScaleWindow">},
        {"elbibliothequewindow", &CreateStandInSceneWindow<"CElBibliotheque">},
        {"restauratorwindow", &CreateStandInSceneWindow<"CElbibRestaurator">},
        {"landing_stagewindow", &CreateStandInSceneWindow<"CVillageLandingStage">},
        {"boatenginewindow", &CreateStandInSceneWindow<"CBoatEngine">},
        {"merchant_housewindow", &CreateStandInSceneWindow<"CVillageMerchantHouse">},
        {"cardpuzzlewindow", &CreateStandInSceneWindow<"CCardPuzzle">},
        {"village_storagewindow", &CreateStandInSceneWindow<"CVillageStorage">},
        {"village_prof_housewindow", &CreateStandInSceneWindow<"CVillageProfHouse">},
        {"research_areawindow", &CreateStandInSceneWindow<"CResearchArea">},
        {"earth_temple_doorwindow", &CreateStandInSceneWindow<"CEarthTempleDoor">},
        {"air_temple_doorwindow", &CreateStandInSceneWindow<"CAirTempleDoor">},
        {"fire_temple_doorwindow", &CreateStandInSceneWindow<"CFireTempleDoor">},
        {"water_temple_doorwindow", &CreateStandInSceneWindow<"CWaterTempleDoor">},
        {"earth_templewindow", &CreateStandInSceneWindow<"CEarthTempleOltar">},
        {"earth_templewindow_mini", &CreateStandInSceneWindow<"CEarthTempleOltarMini">},
        {"fire_templewindow", &CreateStandInSceneWindow<"CFireTempleOltar">},
        {"fire_templewindow_mini", &CreateStandInSceneWindow<"CFireTempleOltarMini">},
        {"air_templewindow", &CreateStandInSceneWindow<"CAirTempleOltar">},
        {"air_templewindow_mini", &CreateStandInSceneWindow<"CAirTempleOltarMini">},
        {"water_templewindow", &CreateStandInSceneWindow<"CWaterTempleOltar">},
        {"water_templewindow_mini", &CreateStandInSceneWindow<"CWaterTempleOltarMini">},
        {"main_temple_doorwindow", &CreateStandInSceneWindow<"CMainTempleDoor">},
        {"main_temple_oltar_window", &CreateStandInSceneWindow<"CMainTempleOltar">},
    };
    return types;
}

void RegisterShell(TWindowManager& manager, CGameMain& game, CProfileManager& profiles)
{
    for (const TWindowType& type : GetGameWindowTypes())
        manager.RegisterWindowType(type.name, type.creator);
    IWindowScriptHost* script = manager.GetScript();
    if (!script)
        return;
    game.BindScriptFunctions(script->GetState());
    profiles.BindScriptFunctions(script->GetState());
}
