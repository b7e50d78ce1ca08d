/*
 * Turns a text table of claims into condition trees and tests them against a game state given as
 * callbacks. Loading reads the bytes, joins lines into rows, splits each row into label, condition
 * and place, and runs a recursive descent over the condition's tokens. The first fault ends the
 * whole read, its message gaining the label, the line and the path on the way out. Evaluation
 * comes later and changes nothing: a claim walks the combinations of things its arguments name and
 * asks its tree about each one.
 */
#include "tests/assets/support/ClaimsTable.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// Bounds of what the table may hold: a line is a few words long, and a
// condition nests no deeper than a reader can follow.
constexpr size_t kMostBytes = 1 << 20;
// Measured on each line of the file as it stands, leading blanks included, so a row carried over
// several lines may be longer in all.
constexpr size_t kLongestLine = 1000;
// Only "not" and "(" add a level; a long chain of "and" or "or" stays on one. Sixteen levels pass
// and the seventeenth is a fault, which bounds the parser's recursion.
constexpr int kDeepestNesting = 16;
// The arguments a text may be given, %1% to %5%.
constexpr int32_t kMostArguments = 5;

// A thing's name may hold a colon ("ixtlacoya:photo").
bool IsWordChar(char c)
{
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
}

// Splits into the longest runs of word characters and single other characters, blanks dropped:
// "listed(12 a:b)" gives listed, (, 12, a:b and ). No token is ever empty, which lets the parser
// use an empty string as its end mark.
std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    for (size_t i = 0; i < text.size();) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (IsWordChar(text[i])) {
            const size_t start = i;
            while (i < text.size() && IsWordChar(text[i]))
                ++i;
            tokens.push_back(text.substr(start, i - start));
        } else {
            tokens.push_back(std::string(1, text[i++]));
        }
    }
    return tokens;
}

// The first character is enough, since Tokens never mixes word characters with others in one
// token.
bool IsWord(const std::string& token) { return !token.empty() && IsWordChar(token[0]); }

// Six digits at most, so the largest id is 999999 and the std::stoi calls that follow this check
// can neither overflow nor throw.
bool IsScreenId(const std::string& token)
{
    return !token.empty() && token.size() <= 6 &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The conditions written as NAME(ARGUMENTS): a screen, a name, or both.
struct TFunction {
    const char* name;
    TClaimCondition::EKind kind;
    bool takesScreen;
    bool takesName;
    // What a fault says is missing, as in "carried( names no thing"; left empty where no name is
    // taken.
    const char* nameIs;
};

// The parser reads a function's arguments from the two flags alone, the screen before the name. A
// new row also needs its kind in EKind and a case in TClaimCondition::Holds, or it would parse and
// then hold for nothing.
const TFunction kFunctions[] = {
    {"carried", TClaimCondition::EKind::Carried, false, true, "thing"},
    {"listdone", TClaimCondition::EKind::ListDone, true, false, ""},
    {"entered", TClaimCondition::EKind::Entered, true, false, ""},
    {"inscene", TClaimCondition::EKind::InScene, true, true, "thing"},
    {"listed", TClaimCondition::EKind::Listed, true, true, "thing"},
    {"empty", TClaimCondition::EKind::Empty, true, true, "thing"},
    {"ontray", TClaimCondition::EKind::OnTray, false, true, "thing"},
    {"onpan", TClaimCondition::EKind::OnPan, false, true, "thing"},
    {"card", TClaimCondition::EKind::Card, false, true, "label"},
};

const TFunction* FunctionNamed(const std::string& token)
{
    // Null is no fault here: One then reads the word as a progress key.
    const auto found = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                    [&](const TFunction& function) { return token == function.name; });
    return found == std::end(kFunctions) ? nullptr : found;
}

// The number of an argument, "1" to "5"; 0 for any other token.
int32_t ArgumentNumber(const std::string& token)
{
    // "3" gives 3, while "0", "6" and "12" give 0, so callers can use 0 for "no argument".
    return token.size() == 1 && token[0] >= '1' && token[0] < '1' + kMostArguments ? token[0] - '0' : 0;
}

// A recursive descent over the condition's tokens, from the token at; the
// first fault stops it.
class TConditionParser {
public:
    // The labels are kept by reference and have to outlive the parser; the tokens are its own. The
    // descent starts at the token after the row's "%N=PREFIX*" groups.
    TConditionParser(std::vector<std::string> tokens, size_t at, const std::vector<std::string>& argumentLabels)
        : mTokens(std::move(tokens)), mAt(at), mArgumentLabels(argumentLabels),
          mArgumentUsed(argumentLabels.size(), false)
    {}

    std::unique_ptr<TClaimCondition> Parse(std::string& error)
    {
        std::unique_ptr<TClaimCondition> condition = Either(0);
        // The descent stops at the first token it can't use, so "a=1 b=2" yields a tree for a=1
        // with "b" left over. Without this test the rest of the row would be dropped silently.
        if (condition && mAt < mTokens.size())
            Fail("\"" + mTokens[mAt] + "\" where the condition should end");
        // A named argument has to be used, or the row would claim nothing about its things. This
        // loop runs after a failed parse too, which does no harm as Fail keeps the earlier
        // message.
        for (size_t argument = 0; argument < mArgumentUsed.size(); ++argument)
            if (!mArgumentLabels[argument].empty() && !mArgumentUsed[argument])
                Fail("%" + std::to_string(argument + 1) + " names things the condition never speaks of");
        error = mError;
        // A tree may exist although one of the checks above failed, so the error decides, not the
        // pointer.
        return mError.empty() ? std::move(condition) : nullptr;
    }

private:
    using TPtr = std::unique_ptr<TClaimCondition>;

    const std::string& Peek() const
    {
        // Static, because a reference is returned and has to stay valid once the tokens have run
        // out.
        static const std::string kEnd;
        return mAt < mTokens.size() ? mTokens[mAt] : kEnd;
    }

    // Keeps only the first message, the one nearest the cause, and returns null so that a caller
    // can fail and return in one statement.
    TPtr Fail(const std::string& what)
    {
        if (mError.empty())
            mError = what;
        return nullptr;
    }

    // Reads operands as long as the word stands between them. A lone operand is returned as it is,
    // with no node around it; "a=1 and b=2 and c=3" makes one And node with three operands rather
    // than a nested pair.
    TPtr Joined(TClaimCondition::EKind kind, const char* word, int depth, TPtr (TConditionParser::*operand)(int))
    {
        TPtr first = (this->*operand)(depth);
        if (!first || Peek() != word)
            return first;
        auto joined = std::make_unique<TClaimCondition>();
        joined->kind = kind;
        joined->operands.push_back(std::move(first));
        while (Peek() == word) {
            ++mAt;
            TPtr next = (this->*operand)(depth);
            if (!next)
                return nullptr;
            joined->operands.push_back(std::move(next));
        }
        return joined;
    }

    // Precedence comes from who calls whom: Either takes its operands from Both, and Both from
    // One. So "a=1 or b=2 and c=3" becomes Or(a=1, And(b=2, c=3)).
    TPtr Either(int depth) { return Joined(TClaimCondition::EKind::Or, "or", depth, &TConditionParser::Both); }

    TPtr Both(int depth) { return Joined(TClaimCondition::EKind::And, "and", depth, &TConditionParser::One); }

    // Reads one operand: a negation, a parenthesis, a "%N=THING", a function or a key. The depth
    // is tested first, before any further recursion.
    TPtr One(int depth)
    {
        if (depth > kDeepestNesting)
            return Fail("the condition nests deeper than " + std::to_string(kDeepestNesting));
        const std::string token = Peek();
        if (token.empty())
            return Fail("the condition ends too soon");
        // The token is consumed here, so each branch below starts at the one after it.
        ++mAt;
        if (token == "not") {
            // The operand comes from One, not Either, so "not a=1 and b=2" negates a=1 alone.
            TPtr operand = One(depth + 1);
            if (!operand)
                return nullptr;
            auto negation = std::make_unique<TClaimCondition>();
            negation->kind = TClaimCondition::EKind::Not;
            negation->operands.push_back(std::move(operand));
            return negation;
        }
        if (token == "(") {
            TPtr inner = Either(depth + 1);
            if (!inner)
                return nullptr;
            if (Peek() != ")")
                return Fail("a \"(\" is not closed");
            ++mAt;
            // Parentheses leave no node of their own; they only shape the tree.
            return inner;
        }
        if (token == "%")
            return ThingIs();
        if (!IsWord(token) || token == "and" || token == "or")
            return Fail("\"" + token + "\" where a key, carried(...), not or ( should be");
        auto leaf = std::make_unique<TClaimCondition>();
        // A listed name counts as a function only when "(" follows, so "card=2" is still read as a
        // key called card.
        if (const TFunction* function = FunctionNamed(token); function && Peek() == "(") {
            ++mAt;
            return Arguments(*function, std::move(leaf));
        }
        if (Peek() != "=")
            return Fail("the key " + token + " is given no \"=VALUE\"");
        ++mAt;
        if (!IsWord(Peek()))
            return Fail("the key " + token + " is given no value after \"=\"");
        leaf->kind = TClaimCondition::EKind::KeyIs;
        leaf->name = token;
        // The value is a single token and stays text: Holds compares it as a string, so "1" and
        // "01" differ.
        leaf->value = mTokens[mAt++];
        return leaf;
    }

    // After "%": the argument an earlier "%N=PREFIX*" names; 0 when none.
    int32_t Argument()
    {
        // A row that names only %2 has an empty first slot, so %1 is refused there just as a
        // number past the end is.
        const int32_t argument = ArgumentNumber(Peek());
        if (argument == 0 || size_t(argument) > mArgumentLabels.size() || mArgumentLabels[argument - 1].empty()) {
            Fail("%" + Peek() + " stands for no argument the row names with \"%N=PREFIX*\"");
            return 0;
        }
        ++mAt;
        // Parse looks at these marks at the end to find arguments that were named but not used.
        mArgumentUsed[argument - 1] = true;
        return argument;
    }

    // After "%": "N=THING".
    TPtr ThingIs()
    {
        // "%1=lamp" gives argument 1 and name "lamp"; here the name is what the argument's thing
        // is compared with, not the thing itself.
        auto leaf = std::make_unique<TClaimCondition>();
        leaf->kind = TClaimCondition::EKind::ThingIs;
        leaf->argument = Argument();
        if (leaf->argument == 0)
            return nullptr;
        if (Peek() != "=")
            return Fail("%" + std::to_string(leaf->argument) + " is given no \"=THING\"");
        ++mAt;
        if (!IsWord(Peek()))
            return Fail("%" + std::to_string(leaf->argument) + " is given no thing after \"=\"");
        leaf->name = mTokens[mAt++];
        return leaf;
    }

    // After "NAME(": the screen, the thing or label, and ")".
    TPtr Arguments(const TFunction& function, TPtr leaf)
    {
        // Grows with what has been read, so a fault shows how far the reading got, as in
        // "inscene(12 names no thing".
        std::string read = std::string(function.name) + "(";
        leaf->kind = function.kind;
        if (function.takesScreen) {
            if (!IsScreenId(Peek()))
                return Fail(read + " names no screen");
            leaf->screen = std::stoi(mTokens[mAt]);
            read += mTokens[mAt++];
        }
        // A card takes a title label and no thing, so "%" is refused there as a missing label.
        const bool standsForAThing = function.takesName && leaf->kind != TClaimCondition::EKind::Card;
        if (standsForAThing && Peek() == "%") {
            ++mAt;
            leaf->argument = Argument();
            if (leaf->argument == 0)
                return nullptr;
            read += (function.takesScreen ? " %" : "%") + std::to_string(leaf->argument);
        } else if (function.takesName) {
            // The connecting words are refused as names inside the parentheses, though a value or
            // thing after "=" may be one of them.
            if (!IsWord(Peek()) || Peek() == "and" || Peek() == "or" || Peek() == "not")
                return Fail(read + " names no " + function.nameIs);
            leaf->name = mTokens[mAt++];
            read += (function.takesScreen ? " " : "") + leaf->name;
        }
        if (Peek() != ")")
            return Fail(read + " is not closed");
        ++mAt;
        return leaf;
    }

    std::vector<std::string> mTokens;
    size_t mAt = 0;
    const std::vector<std::string>& mArgumentLabels;
    // One mark for each slot of mArgumentLabels, sized with it in the constructor.
    std::vector<bool> mArgumentUsed;
    std::string mError;
};

// The row's "%N=PREFIX*" before its condition; the number of their tokens
// returned, or the fault given.
size_t ReadArgumentLabels(const std::vector<std::string>& tokens, std::vector<std::string>& labels, std::string& error)
{
    // Each group is five tokens: %, the number, =, the prefix and *. The star tells a naming from
    // a condition, so the loop stops at "%1=lamp" and leaves it to the parser. Zero is returned
    // both for a fault and for a row without groups, so the caller has to look at the error.
    size_t at = 0;
    while (at + 4 < tokens.size() && tokens[at] == "%" && tokens[at + 2] == "=" && tokens[at + 4] == "*") {
        const int32_t argument = ArgumentNumber(tokens[at + 1]);
        if (argument == 0 || !IsWord(tokens[at + 3])) {
            error = "\"%" + tokens[at + 1] + "=" + tokens[at + 3] + "*\" names no argument's labels";
            return 0;
        }
        // Only ever grows: "%3=a*" alone makes three slots, the first two left empty to mean "not
        // named".
        labels.resize(std::max(labels.size(), size_t(argument)));
        if (!labels[argument - 1].empty()) {
            error = "%" + tokens[at + 1] + " is named twice";
            return 0;
        }
        labels[argument - 1] = tokens[at + 3];
        at += 5;
    }
    return at;
}

// Both forms have exactly two words, "12 door" or "map 12"; the count is checked before any word
// past the first is read.
bool ParsePlace(const std::string& text, TClaimPlace& place, std::string& error)
{
    const std::vector<std::string> words = Tokens(text);
    const bool onMap = !words.empty() && words[0] == "map";
    const size_t screenAt = onMap ? 1 : 0;
    if (words.size() != screenAt + (onMap ? 1 : 2)) {
        error = "a place is \"@ SCREEN NAME\" or \"@ map SCREEN\"";
        return false;
    }
    const std::string& screen = words[screenAt];
    if (!IsScreenId(screen)) {
        error = "the place's screen \"" + screen + "\" is no screen id";
        return false;
    }
    place.screen = std::stoi(screen);
    // The empty name is what TClaimPlace::OnMap goes by.
    place.name = onMap ? std::string() : words[screenAt + 1];
    return true;
}

// One row: "LABEL CONDITION [@ PLACE]".
bool ParseRow(const std::string& line, TClaim& claim, std::string& error)
{
    size_t labelEnd = 0;
    while (labelEnd < line.size() && !std::isspace(static_cast<unsigned char>(line[labelEnd])))
        ++labelEnd;
    claim.label = line.substr(0, labelEnd);
    // The search starts after the label, so an "@" inside the label doesn't open a place.
    const size_t at = line.find('@', labelEnd);
    const std::string condition = line.substr(labelEnd, at == std::string::npos ? std::string::npos : at - labelEnd);
    const size_t first = condition.find_first_not_of(" \t");
    // Kept with its "%N=PREFIX*" groups, trimmed of spaces and tabs at both ends.
    claim.condition =
        first == std::string::npos ? "" : condition.substr(first, condition.find_last_not_of(" \t") + 1 - first);
    if (claim.condition.empty()) {
        error = "no condition";
        return false;
    }
    const std::vector<std::string> tokens = Tokens(claim.condition);
    const size_t conditionAt = ReadArgumentLabels(tokens, claim.argumentLabels, error);
    // This relies on the error being empty on entry; ParseClaimsTable passes a fresh string for
    // each row.
    if (!error.empty())
        return false;
    // The labels have to be read by now, since the parser sizes its marks from them.
    claim.parsed = TConditionParser(tokens, conditionAt, claim.argumentLabels).Parse(error);
    if (!claim.parsed)
        return false;
    claim.sendsSomewhere = at != std::string::npos;
    return !claim.sendsSomewhere || ParsePlace(line.substr(at + 1), claim.place, error);
}

// A row's text, its lines joined, and the line it starts on.
struct TRowText {
    size_t line = 0;
    std::string text;
};

// The rows of the table: a line that starts a word starts a row, one that
// starts with a blank carries it on; comments and blank lines are passed
// over.
bool RowTexts(const char* data, size_t size, std::vector<TRowText>& rows, std::string& error)
{
    size_t number = 0;
    for (size_t start = 0; start < size;) {
        const char* end = static_cast<const char*>(std::memchr(data + start, '\n', size - start));
        const size_t length = end ? size_t(end - (data + start)) : size - start;
        std::string line(data + start, length);
        // Steps over the newline too; after a last line without one it ends just past the size,
        // which the loop's "<" allows for.
        start += length + 1;
        // Counted before anything is skipped, so reported numbers match the file.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto first = std::find_if_not(line.begin(), line.end(),
                                            [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        // A comment may be indented and may stand between the lines of one row without ending it.
        if (first == line.end() || *first == '#')
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line.size() > kLongestLine) {
            error = where + "longer than " + std::to_string(kLongestLine) + " characters";
            return false;
        }
        if (first == line.begin()) {
            rows.push_back({number, line});
            continue;
        }
        if (rows.empty()) {
            error = where + "carries on no row";
            return false;
        }
        // The blank keeps the last word of one line from running into the first of the next. The
        // row keeps the number of its starting line.
        rows.back().text += " " + std::string(first, line.end());
    }
    return true;
}

}  // namespace

bool TClaimCondition::Holds(const TClaimState& state, const std::vector<std::string>& things) const
{
    // The thing an argument stands for; an argument given no thing holds
    // for none.
    if (argument > 0 && size_t(argument) > things.size())
        return false;
    // A leaf reads its thing from the combination when it has an argument, and otherwise from its
    // own name.
    const std::string& thing = argument > 0 ? things[argument - 1] : name;
    switch (kind) {
    case EKind::KeyIs:
        return state.key(name) == value;
    case EKind::Carried:
        return state.carried(thing);
    case EKind::ListDone:
        return state.listDone(screen);
    case EKind::Entered:
        return state.entered(screen);
    case EKind::InScene:
        return state.inScene(screen, thing);
    case EKind::Listed:
        return state.listed(screen, thing);
    case EKind::Empty:
        return state.empty(screen, thing);
    case EKind::OnTray:
        return state.onTray(thing);
    case EKind::OnPan:
        return state.onPan(thing);
    case EKind::Card:
        return state.card(name);
    case EKind::ThingIs:
        // Here thing comes from the argument and name from the row: "%1=lamp" holds only in the
        // rounds where %1 is the lamp.
        return thing == name;
    case EKind::Not:
        return !operands.front()->Holds(state, things);
    case EKind::And:
        return std::all_of(operands.begin(), operands.end(),
                           [&](const auto& operand) { return operand->Holds(state, things); });
    case EKind::Or:
        return std::any_of(operands.begin(), operands.end(),
                           [&](const auto& operand) { return operand->Holds(state, things); });
    }
    // Each kind returns above; this only covers a value outside the enum.
    return false;
}

// Walks the whole tree. Things count only from carried(...), not from inscene, listed or the
// others.
void TClaimCondition::Names(std::set<std::string>& keys, std::set<std::string>& things) const
{
    if (kind == EKind::KeyIs)
        keys.insert(name);
    if (kind == EKind::Carried && argument == 0)
        things.insert(name);
    for (const auto& operand : operands)
        operand->Names(keys, things);
}

// A leaf is known by having no operands, as the parser gives "not", "and" and "or" at least one.
// The pointers lead into this tree and are good only while it lives.
void TClaimCondition::Leaves(std::vector<const TClaimCondition*>& leaves) const
{
    if (operands.empty())
        leaves.push_back(this);
    for (const auto& operand : operands)
        operand->Leaves(leaves);
}

bool TClaim::Holds(const TClaimState& state, const std::vector<std::vector<std::string>>& named) const
{
    // Each combination of the arguments' things, counted as a number whose
    // digits are the arguments.
    std::vector<size_t> at(argumentLabels.size(), 0);
    // Checked before the rounds start, as they index named[argument] without looking again.
    for (size_t argument = 0; argument < argumentLabels.size(); ++argument)
        if (!argumentLabels[argument].empty() && (argument >= named.size() || named[argument].empty()))
            return false;
    std::vector<std::string> things(argumentLabels.size());
    for (;;) {
        for (size_t argument = 0; argument < at.size(); ++argument)
            things[argument] = argumentLabels[argument].empty() ? std::string() : named[argument][at[argument]];
        // One failing combination settles it. Without arguments the condition is tested exactly
        // once, with no things.
        if (!parsed->Holds(state, things))
            return false;
        size_t argument = 0;
        // Adds one to the number, first argument fastest: with 2 and 3 things the rounds are
        // (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). An unnamed argument counts as one thing, so
        // its digit wraps at once and passes the carry on.
        for (; argument < at.size(); ++argument) {
            const size_t count = argumentLabels[argument].empty() ? 1 : named[argument].size();
            if (++at[argument] < count)
                break;
            at[argument] = 0;
        }
        // The carry ran past the last digit, so every combination has been tried.
        if (argument == at.size())
            return true;
    }
}

std::string TClaimPlace::Describe() const
{
    return OnMap() ? "the map's place of screen " + std::to_string(screen)
                   : name + " on screen " + std::to_string(screen);
}

// Rows are appended to claims, which is not cleared first. The lines are all joined before any row
// is parsed, so a fault found in RowTexts adds no row at all.
bool ParseClaimsTable(const char* data, size_t size, std::vector<TClaim>& claims, std::string& error)
{
    if (size > kMostBytes) {
        error = "the table is larger than " + std::to_string(kMostBytes) + " bytes";
        return false;
    }
    std::vector<TRowText> texts;
    if (!RowTexts(data, size, texts, error))
        return false;
    // Label to starting line, so a second row for a label can be reported with the place of the
    // first. It lives for this call only; rows already in claims are not compared.
    std::map<std::string, size_t> rows;
    for (const TRowText& text : texts) {
        const std::string where = "line " + std::to_string(text.line) + ": ";
        TClaim claim;
        claim.line = text.line;
        std::string fault;
        if (!ParseRow(text.text, claim, fault)) {
            error = where + claim.label + ": " + fault;
            return false;
        }
        // emplace leaves an existing entry alone, so row still points at the first one.
        if (const auto [row, added] = rows.emplace(claim.label, text.line); !added) {
            error = where + claim.label + ": has a row already, at line " + std::to_string(row->second);
            return false;
        }
        claims.push_back(std::move(claim));
    }
    return true;
}

bool LoadClaimsTable(const std::string& path, std::vector<TClaim>& claims, std::string& error)
{
    // Binary, so the bytes arrive as stored; RowTexts takes off a "\r" itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (ParseClaimsTable(bytes.data(), bytes.size(), claims, error))
        return true;
    error = path + ": " + error;
    return false;
}
