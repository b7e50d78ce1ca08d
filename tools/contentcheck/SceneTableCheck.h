#pragma once

#include <string>
#include <vector>

class CGameScenario;
class TStringTable;
class TWindowStyle;

// Checks scene tables as the game loads them. Each table (the style of a
// scene window, with a "scenarioID") is set beside the scenario that the
// game's scenario loader made of it, inside the running game: whatever the
// loader passed over because it was not there (a background layer, an
// item's scene, big or inventory picture, a frame of an animation,
// a decoration, a place's picture or animation, a sound) is a fault, as are
// an item whose name is no label, help without its title or headline, and
// any warning the loader logged. Across the tables, no scene's name may
// begin another's: the game collects help labels and help pictures by the
// beginning of the name.
class TSceneTableCheck {
public:
    // The place is "file:line" of the table; the log lines are those
    // written while the screen of the table was built.
    void Check(const TWindowStyle& table, const CGameScenario& scenario, const std::string& place,
               const std::vector<std::string>& loaderLog);
    // Only keeps the scenario's name for CheckNames, as Check does.
    void AddScene(const CGameScenario& scenario, const std::string& place);
    // The names of every table checked so far.
    void CheckNames();

    const std::vector<std::string>& Complaints() const { return mComplaints; }

    // "file:line" of the first "scenarioID" in the script's text, or the
    // file alone.
    static std::string TablePlace(const std::string& file, const std::string& text);
    // Whether a log line is a warning of the loader or of what it loads.
    static bool IsLoaderWarning(const std::string& line);

private:
    struct TScene {
        std::string name;
        std::string place;
    };

    void CheckItems(const TWindowStyle& table, const CGameScenario& scenario, const std::string& place);
    void CheckDecorations(const TWindowStyle& table, const CGameScenario& scenario, const std::string& place);
    void CheckPlacesAndSounds(const CGameScenario& scenario, const std::string& place);
    void CheckHelp(const CGameScenario& scenario, const std::string& place);
    void CheckLabel(const std::string& label, const std::string& what, const std::string& place);
    void Complain(const std::string& place, const std::string& what);

    std::vector<TScene> mScenes;
    std::vector<std::string> mComplaints;
};
