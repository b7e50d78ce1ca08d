#pragma once
// Where a text says a thing is in the player's hand or goes with them ("you
// carry", "goes with you", "is safe in your inventory", ...), read
// case-blind, and the thing those words put in hand: the carried thing (or
// the list of them) named nearest before them in their sentence, or after
// them where nothing is named before, else named last in the sentence
// before; an argument (%1% as the byte 1) or words of another form that
// stand for a thing count as its name.
// A condition puts a thing in hand when every way it can hold carries it:
// a "carried" of the thing in every side of each choice, not in a "not".

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/assets/support/ClaimsTable.h"

// Words that name a carried thing by another form than its name, and the
// things they may stand for: one of them is in hand.
struct TThingInOtherWords {
    const char* words;
    std::vector<std::string> oneOf;
};

struct TInHandWords {
    // As the text has them.
    std::string wording;
    std::string sentence;
    // Each thing the words put in hand, as the things it may be: a name two
    // things share, or words of another form that stand for either.
    std::vector<std::vector<std::string>> things;
    // The arguments they put in hand, 1 for %1%.
    std::vector<int32_t> arguments;
};

// The wordings, alone, case-blind.
const std::vector<std::string>& InHandWordings();

// Every place of the text (its arguments given as the bytes 1, 2, ...)
// where a wording says a thing is in hand. namedThings: each carried
// thing with its name as the inventory shows it.
std::vector<TInHandWords> FindInHandWords(const std::string& text,
                                          const std::vector<std::pair<std::string, std::string>>& namedThings,
                                          const std::vector<TThingInOtherWords>& otherWords);

// The condition holds only with one of the things carried (a thing of the
// list, or the thing of the argument when argument > 0).
bool PutsInHand(const TClaimCondition& condition, const std::vector<std::string>& oneOf, int32_t argument = 0);
