#include "tests/assets/words/support/InHandWords.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

#include "tests/assets/support/ClaimedTextsFixture.h"

namespace {

// The highest argument a text is given (%1% to %5%).
constexpr char kLastArgument = 5;

const std::regex& InHandPattern()
{
    static const std::regex pattern = [] {
        std::string alternatives;
        for (const std::string& wording : InHandWordings())
            alternatives += (alternatives.empty() ? "" : "|") + wording;
        return std::regex("\\b(" + alternatives + ")\\b", std::regex::icase);
    }();
    return pattern;
}

struct TSpan {
    size_t begin = 0;
    size_t end = 0;
};

// The sentences of a text: each ends at a full stop, a "!" or a "?" (and
// the quote that closes after it) before a blank or the text's end.
std::vector<TSpan> Sentences(const std::string& text)
{
    std::vector<TSpan> sentences;
    size_t begin = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '.' && text[at] != '!' && text[at] != '?')
            continue;
        size_t end = at + 1;
        // A closing quote, as its bytes ("'", '"' or the three of U+201D).
        if (text.compare(end, 3, "\xE2\x80\x9D") == 0)
            end += 3;
        else if (end < text.size() && (text[end] == '\'' || text[end] == '"'))
            ++end;
        if (end < text.size() && text[end] != ' ')
            continue;
        sentences.push_back({begin, end});
        begin = end;
        at = end;
    }
    if (begin < text.size())
        sentences.push_back({begin, text.size()});
    return sentences;
}

// The clauses of a sentence, between its commas, semicolons and colons.
std::vector<TSpan> Clauses(const std::string& text, const TSpan& sentence)
{
    std::vector<TSpan> clauses;
    size_t begin = sentence.begin;
    for (size_t at = sentence.begin; at < sentence.end; ++at) {
        if (text[at] == ',' || text[at] == ';' || text[at] == ':') {
            clauses.push_back({begin, at});
            begin = at + 1;
        }
    }
    clauses.push_back({begin, sentence.end});
    return clauses;
}

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '_'; }

// Where the words stand in the span, as a whole word of it.
bool HoldsWords(const std::string& lower, const TSpan& span, const std::string& words, size_t& at)
{
    for (at = lower.find(words, span.begin); at != std::string::npos && at + words.size() <= span.end;
         at = lower.find(words, at + 1)) {
        const bool startsAWord = at == span.begin || !IsWordByte(lower[at - 1]);
        const bool endsAWord = at + words.size() == span.end || !IsWordByte(lower[at + words.size()]);
        if (startsAWord && endsAWord)
            return true;
    }
    return false;
}

struct TNamed {
    std::vector<std::vector<std::string>> things;
    std::vector<int32_t> arguments;

    bool Empty() const { return things.empty() && arguments.empty(); }
};

// A name, an argument or words of another form, where the text has it.
struct TFound {
    size_t at;
    size_t size;
    std::vector<std::string> oneOf;
    int32_t argument = 0;
};

// Names one after another in a list: only "and", "or", a comma and "the"
// between them.
bool Joined(const std::string& lower, const TFound& before, const TFound& after)
{
    static const std::regex joiner(R"(\s*(,|and|or)?\s*(the\s*)?)");
    return std::regex_match(lower.substr(before.at + before.size, after.at - before.at - before.size), joiner);
}

// The things the span names nearest the words at the point: the list of
// names that ends last before it, or, in a span after it, the first list.
// A name inside a longer name found is the longer one's.
TNamed NamedIn(const std::string& text, const std::string& lower, const TSpan& span, size_t wordsAt,
               const std::map<std::string, std::vector<std::string>>& byName,
               const std::vector<TThingInOtherWords>& otherWords)
{
    std::vector<TFound> found;
    for (const auto& [name, things] : byName)
        if (size_t at = 0; HoldsWords(lower, span, name, at))
            found.push_back({at, name.size(), things});
    for (const TThingInOtherWords& other : otherWords)
        if (size_t at = 0; HoldsWords(lower, span, Lower(other.words), at))
            found.push_back({at, std::string(other.words).size(), other.oneOf});
    std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) { return a.size > b.size; });
    std::vector<TFound> named;
    for (const TFound& one : found) {
        const bool inside = std::any_of(named.begin(), named.end(), [&](const TFound& longer) {
            return one.at < longer.at + longer.size && longer.at < one.at + one.size;
        });
        if (!inside)
            named.push_back(one);
    }
    for (size_t at = span.begin; at < span.end; ++at)
        if (text[at] >= 1 && text[at] <= kLastArgument)
            named.push_back({at, 1, {}, int32_t(text[at])});
    std::sort(named.begin(), named.end(), [](const TFound& a, const TFound& b) { return a.at < b.at; });
    TNamed nearest;
    if (named.empty())
        return nearest;
    // The list nearest the words: its last name before them, else its first.
    size_t first = 0;
    size_t last = 0;
    if (span.end <= wordsAt) {
        first = last = named.size() - 1;
        while (first > 0 && Joined(lower, named[first - 1], named[first]))
            --first;
    } else {
        while (last + 1 < named.size() && Joined(lower, named[last], named[last + 1]))
            ++last;
    }
    for (size_t index = first; index <= last; ++index) {
        if (named[index].argument > 0)
            nearest.arguments.push_back(named[index].argument);
        else
            nearest.things.push_back(named[index].oneOf);
    }
    return nearest;
}

}  // namespace

const std::vector<std::string>& InHandWordings()
{
    static const std::vector<std::string> wordings = {
        "you carry",
        "go(es)? with you",
        "go(es)? into your (inventory|bag)",
        "you take (it|them) with you",
        "(is|are) still with you",
        "in your (inventory|hand|bag)",
        "from your inventory",
    };
    return wordings;
}

std::vector<TInHandWords> FindInHandWords(const std::string& text,
                                          const std::vector<std::pair<std::string, std::string>>& namedThings,
                                          const std::vector<TThingInOtherWords>& otherWords)
{
    std::map<std::string, std::vector<std::string>> byName;
    for (const auto& [thing, name] : namedThings)
        byName[BareName(name)].push_back(thing);
    const std::string lower = Lower(text);
    std::vector<TInHandWords> found;
    const std::vector<TSpan> sentences = Sentences(text);
    for (const TSpan& sentence : sentences) {
        const std::vector<TSpan> clauses = Clauses(text, sentence);
        const auto begin = text.begin() + sentence.begin;
        for (auto match = std::sregex_iterator(begin, text.begin() + sentence.end, InHandPattern());
             match != std::sregex_iterator(); ++match) {
            const size_t at = sentence.begin + size_t(match->position());
            const size_t own = size_t(std::find_if(clauses.begin(), clauses.end(),
                                                   [&](const TSpan& clause) { return at < clause.end; }) -
                                      clauses.begin());
            // The words' own clause before them, then all of it, then the
            // clauses before it, nearest first, then those after.
            std::vector<TSpan> sought = {{clauses[own].begin, at}, clauses[own]};
            for (size_t before = own; before-- > 0;)
                sought.push_back(clauses[before]);
            for (size_t after = own + 1; after < clauses.size(); ++after)
                sought.push_back(clauses[after]);
            // Words that name nothing in their sentence speak of what the
            // sentence before named last.
            if (const size_t index = size_t(&sentence - sentences.data()); index > 0)
                sought.push_back(sentences[index - 1]);
            TNamed named;
            for (const TSpan& span : sought) {
                named = NamedIn(text, lower, span, at, byName, otherWords);
                if (!named.Empty())
                    break;
            }
            found.push_back({match->str(), text.substr(sentence.begin, sentence.end - sentence.begin),
                             std::move(named.things), std::move(named.arguments)});
        }
    }
    return found;
}

bool PutsInHand(const TClaimCondition& condition, const std::vector<std::string>& oneOf, int32_t argument)
{
    using EKind = TClaimCondition::EKind;
    switch (condition.kind) {
    case EKind::Carried:
        return argument > 0 ? condition.argument == argument
                            : condition.argument == 0 &&
                                  std::find(oneOf.begin(), oneOf.end(), condition.name) != oneOf.end();
    case EKind::And:
        return std::any_of(condition.operands.begin(), condition.operands.end(),
                           [&](const auto& operand) { return PutsInHand(*operand, oneOf, argument); });
    case EKind::Or:
        return std::all_of(condition.operands.begin(), condition.operands.end(),
                           [&](const auto& operand) { return PutsInHand(*operand, oneOf, argument); });
    default:
        return false;
    }
}
