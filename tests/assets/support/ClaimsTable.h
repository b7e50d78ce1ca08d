#pragma once
// The table of what the game's texts claim about the state of play
// (assets/claims.txt): one row a text, its label, the condition over the
// progress keys and the carried things that must hold whenever it shows,
// and, for a text that sends the player somewhere, that place.
//
// A condition is "KEY=VALUE", "carried(THING)", "not C", "C and C",
// "C or C" and parentheses; "not" binds closest, then "and", then "or".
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
    std::function<bool(const std::string& thing)> carried;
};

class TClaimCondition {
public:
    enum class EKind { KeyIs, Carried, Not, And, Or };

    bool Holds(const TClaimState& state) const;
    // The keys and the things the condition names, added to the sets.
    void Names(std::set<std::string>& keys, std::set<std::string>& things) const;

    EKind kind = EKind::KeyIs;
    // The key and its value, or the thing carried.
    std::string name;
    std::string value;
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
    bool sendsSomewhere = false;
    TClaimPlace place;
};

// Reads the table's text; false with the first fault ("line N: LABEL: what
// is wrong"), the rows read before it kept.
bool ParseClaimsTable(const char* data, size_t size, std::vector<TClaim>& claims, std::string& error);
// The table of the file; false when it cannot be read or holds a fault.
bool LoadClaimsTable(const std::string& path, std::vector<TClaim>& claims, std::string& error);
