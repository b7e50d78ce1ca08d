#pragma once
// The table of what the game's texts claim about the state of play
// (assets/claims.txt): one row a text, its label, the condition over the
// progress keys, the carried things, the scenes' lists and things, the
// scale and the map's card that must hold whenever it shows, and, for a
// text that sends the player somewhere, that place.
//
// A condition is "KEY=VALUE", "carried(THING)", "listdone(SCREEN)",
// "entered(SCREEN)", "inscene(SCREEN THING)", "listed(SCREEN THING)",
// "empty(SCREEN THING)", "ontray(THING)", "onpan(THING)", "card(LABEL)",
// "not C", "C and C", "C or C" and parentheses; "not" binds closest, then
// "and", then "or".
// Where the text's words name things in an argument (%1%, %2%), the row
// gives after its label the labels that name them, "%1=PREFIX*", and "%1"
// stands for each thing named wherever a thing goes; "%1=THING" tells
// which it is.
// A place is "@ SCREEN NAME" (a place or an item of a scene) or
// "@ map SCREEN" (the place a map offers for the screen).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What a condition is evaluated against.
struct TClaimState {
    std::function<std::string(const std::string& key)> key;
    // On the inventory bar.
    std::function<bool(const std::string& thing)> carried;
    // Every listed item of the screen's scene is found.
    std::function<bool(int32_t screen)> listDone;
    // The player has been in the screen's scene.
    std::function<bool(int32_t screen)> entered;
    // The thing still lies in the screen's scene, shown or not: no one has
    // taken it from there.
    std::function<bool(int32_t screen, const std::string& thing)> inScene;
    // The list of the screen's scene names the thing now.
    std::function<bool(int32_t screen, const std::string& thing)> listed;
    // The thing is a place of the screen's scene that takes a carried thing
    // of its name, and nothing fills it yet.
    std::function<bool(int32_t screen, const std::string& thing)> empty;
    // On the mini-game bar, the tray a puzzle takes its things from.
    std::function<bool(const std::string& thing)> onTray;
    // On a pan of the museum's scale, not in the hand.
    std::function<bool(const std::string& thing)> onPan;
    // The map's card tells of the place of the label's title.
    std::function<bool(const std::string& label)> card;
};

class TClaimCondition {
public:
    enum class EKind {
        KeyIs,
        Carried,
        ListDone,
        Entered,
        InScene,
        Listed,
        Empty,
        OnTray,
        OnPan,
        Card,
        ThingIs,
        Not,
        And,
        Or
    };

    // Each argument's thing by its number less one.
    bool Holds(const TClaimState& state, const std::vector<std::string>& things = {}) const;
    // The keys and the things carried the condition names, added to the sets
    // (a thing an argument stands for is none of them).
    void Names(std::set<std::string>& keys, std::set<std::string>& things) const;
    // Every condition of the tree that is no "not", "and" or "or", added.
    void Leaves(std::vector<const TClaimCondition*>& leaves) const;

    EKind kind = EKind::KeyIs;
    // The key and its value; the thing carried, in a scene, on the tray or
    // on a pan; the card's title label; the thing an argument is told by.
    std::string name;
    std::string value;
    // The argument that stands for the thing (1 for %1), or none (0).
    int32_t argument = 0;
    // The screen of listdone, entered, inscene, listed and empty.
    int32_t screen = 0;
    std::vector<std::unique_ptr<TClaimCondition>> operands;
};

struct TClaimPlace {
    int32_t screen = 0;
    // Empty for a map's place.
    std::string name;

    bool OnMap() const { return name.empty(); }
    std::string Describe() const;
};

struct TClaim {
    size_t line = 0;
    std::string label;
    std::string condition;
    std::unique_ptr<TClaimCondition> parsed;
    // By argument, its number less one: the prefix of the labels that name
    // its things ("sc10005_piece_" for "%1=sc10005_piece_*"), empty for an
    // argument the row does not name.
    std::vector<std::string> argumentLabels;
    bool sendsSomewhere = false;
    TClaimPlace place;

    // For each thing each argument names (each combination, with several
    // arguments); false when an argument the row names names nothing.
    bool Holds(const TClaimState& state, const std::vector<std::vector<std::string>>& named = {}) const;
};

// Reads the table's text, where a line that starts with a blank carries on
// the row above; false with the first fault ("line N: LABEL: what
// is wrong"), the rows read before it kept.
bool ParseClaimsTable(const char* data, size_t size, std::vector<TClaim>& claims, std::string& error);
// The table of the file; false when it cannot be read or holds a fault.
bool LoadClaimsTable(const std::string& path, std::vector<TClaim>& claims, std::string& error);
