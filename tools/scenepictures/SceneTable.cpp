/*
 * Turns a screen's script into a TSceneTable: finds the window table whose name field is the
 * screen's, then reads that table's fields into sizes, pictures and lists. Both entry points first
 * reset the table and tokenize through TokensOfScript, then let TTableReader walk the tokens. The
 * reader's parsing methods share one token index, passed by reference, and on success leave it
 * just past what they took, at the separator or brace that their caller checks. The first error is
 * printed with its place and ends the reading with false, which can leave the table partly filled.
 */
#include "tools/scenepictures/SceneTable.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "tools/common/BuiltWindows.h"
#include "tools/common/ScriptTokens.h"
#include "tools/common/SourceLine.h"

namespace {

// Bounds the size of a number before its sign is applied, so -4096 and 4096 pass and 4097 is
// refused. The bound also makes the cast to int in ReadValue safe.
constexpr int kLargestNumber = 4096;
constexpr size_t kLongestPictureName = 255;

// What a value of a list must be: a number, a picture's name, or any string.
enum class TSlot { Number, Picture, Text };

// One position in a record of a flat list. The slot picks the check ReadValue makes; the name
// serves error messages only.
struct TField {
    const char* name;
    TSlot slot;
};

// Depending on the slot, ReadValue fills either text or number and leaves the other at its
// default. The line is kept so that later errors can point at the value.
struct TValue {
    std::string text;
    int number = 0;
    int line = 0;
};

using TRecord = std::vector<TValue>;

// The order here is the order of values in the script, and ReadField picks them by index (r[1] is
// the picture). A field moved or inserted must be moved there too.
const std::vector<TField> kLayerFields = {
    {"layer", TSlot::Number}, {"picture", TSlot::Picture}, {"x", TSlot::Number}, {"y", TSlot::Number}};
const std::vector<TField> kHiddenLayerFields = {{"layer", TSlot::Number}};
const std::vector<TField> kStillFields = {{"picture", TSlot::Picture},
                                          {"x", TSlot::Number},
                                          {"y", TSlot::Number},
                                          {"layer", TSlot::Number},
                                          {"kind", TSlot::Number}};
const std::vector<TField> kPieceFields = {{"picture", TSlot::Picture},
                                          {"left", TSlot::Number},
                                          {"top", TSlot::Number},
                                          {"width", TSlot::Number},
                                          {"height", TSlot::Number}};
// Records past the sixth are still checked by ReadList, but not placed.
constexpr size_t kPuzzlePieces = 6;
// A picture puzzle's piece ends with its home row and column, its cell's
// corner and its picture; a puzzle may keep more numbers before them.
constexpr size_t kGridPieceNumbers = 4;
// ReadField keeps name, sprite, inventory picture and the numbers, by index. The other texts are
// checked to be strings and dropped, yet they must stay here to keep the record's length at
// twelve.
const std::vector<TField> kItemFields = {
    {"name", TSlot::Text},        {"text", TSlot::Text},        {"x", TSlot::Number},
    {"y", TSlot::Number},         {"sprite", TSlot::Picture},   {"layer", TSlot::Number},
    {"state", TSlot::Number},     {"in scene", TSlot::Number},  {"action", TSlot::Text},
    {"big picture", TSlot::Text}, {"dialog text", TSlot::Text}, {"inventory picture", TSlot::Picture}};

// Keys that ReadField stores, matched with their case. Giving one of these twice is an error,
// while other keys may repeat because their values are skipped. A key newly read in ReadField
// belongs here too.
const std::set<std::string> kReadKeys = {
    "w",        "h",       "bgimage",  "BGx",          "BGy",         "BGw",       "BGh",
    "BGlayers", "sprites", "ItemList", "fecniSprites", "PuzzleItems", "PuzzleNet", "PuzzleLight",
    "startsHidden"};

std::string Lower(std::string text)
{
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A relative path inside the asset tree that the build's text sources can
// hold as one word.
bool IsPictureName(const std::string& name)
{
    // An empty name passes, so a script can leave a picture out with "".
    if (name.size() > kLongestPictureName || (!name.empty() && name[0] == '/'))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' && c != '/')
            return false;
    // The added slashes let one search find ".." as the first, a middle or the last part of the
    // path: ".." becomes "/../" and is refused, while "a..b" passes.
    return ("/" + name + "/").find("/../") == std::string::npos;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Holds references to the tokens and the table and no state of its own, so both must outlive it,
// and a new reader over the same vector sees whatever the vector holds by then.
class TTableReader {
public:
    TTableReader(const std::vector<TScriptToken>& tokens, TSceneTable& table) : tokens(tokens), table(table) {}

    // Prints nothing and leaves the table alone, so a caller can test for the window and still
    // turn to another source.
    bool HasWindow() const
    {
        size_t open = 0;
        return FindWindow(open);
    }

    bool Read()
    {
        // The whole script is searched, not just the window's table, and case is ignored: for
        // screen "Hall" the string must equal "images/backgrounds/hall/hall" once lowered. A
        // string with an extension does not match. The window is read all the same.
        const std::string own = Lower("images/backgrounds/" + table.screen + "/" + table.screen);
        for (const TScriptToken& token : tokens)
            if (token.kind == TScriptToken::String && Lower(token.text) == own)
                table.namesOwnPicture = true;
        size_t open = 0;
        if (!FindWindow(open))
            return Fail(1, "no window table holds name = " + Quoted(table.screen));
        // The line of the opening brace, which also serves later errors about the window as a
        // whole.
        table.line = tokens[open].line;
        return ReadFields(open + 1);
    }

private:
    bool Fail(int line, const std::string& what) const
    {
        std::fprintf(stderr, "%s:%d: %s\n", table.file.c_str(), line, what.c_str());
        return false;
    }

    // False past the last token, so callers can look ahead without a bounds check of their own.
    bool IsSymbolAt(size_t at, const char* symbol) const { return at < tokens.size() && tokens[at].IsSymbol(symbol); }

    bool EndsFieldAt(size_t at) const { return IsSymbolAt(at, ",") || IsSymbolAt(at, ";") || IsSymbolAt(at, "}"); }

    // The '{' of the first table with the field name = "SCREEN".
    bool FindWindow(size_t& open) const
    {
        // Indexes of the braces still open, innermost last. In { a = { name = "X" } } the name
        // belongs to the inner table, so its brace is the one returned. A stray "}" with nothing
        // open is passed over.
        std::vector<size_t> opened;
        for (size_t at = 0; at < tokens.size(); ++at) {
            if (tokens[at].IsSymbol("{")) {
                opened.push_back(at);
            } else if (tokens[at].IsSymbol("}")) {
                if (!opened.empty())
                    opened.pop_back();
            } else if (!opened.empty() && IsNameField(at)) {
                open = opened.back();
                return true;
            }
        }
        return false;
    }

    // The tokens on both sides must bound the field: "t.name = ..." fails on what stands before
    // it, and a name joined to another value by an operator fails on what follows the string.
    bool IsNameField(size_t at) const
    {
        return at > 0 && (tokens[at - 1].IsSymbol("{") || EndsFieldAt(at - 1)) &&
               tokens[at].Is(TScriptToken::Name, "name") && IsSymbolAt(at + 1, "=") && at + 2 < tokens.size() &&
               tokens[at + 2].Is(TScriptToken::String, table.screen.c_str()) && EndsFieldAt(at + 3);
    }

    // Goes on until the window's own "}". Fields without "key =" are skipped, and a separator
    // before the closing brace is accepted. Each round passes a separator, meets the brace or
    // fails, so the loop ends.
    bool ReadFields(size_t at)
    {
        std::set<std::string> seen;
        for (;;) {
            if (at >= tokens.size())
                return Fail(table.line, "the window's table is not closed");
            if (tokens[at].IsSymbol("}"))
                return true;
            if (tokens[at].kind == TScriptToken::Name && IsSymbolAt(at + 1, "=")) {
                const std::string key = tokens[at].text;
                // The test of kReadKeys comes first, so keys that are not read never enter the
                // set.
                if (kReadKeys.count(key) && !seen.insert(key).second)
                    return Fail(tokens[at].line, Quoted(key) + " is given twice");
                at += 2;
                if (!ReadField(key, at))
                    return false;
            } else if (!SkipValue(at)) {
                return false;
            }
            if (IsSymbolAt(at, ",") || IsSymbolAt(at, ";"))
                ++at;
            else if (at < tokens.size() && !tokens[at].IsSymbol("}"))
                return Fail(tokens[at].line, Quoted(tokens[at].text) + " where a \",\" or \"}\" ends a field");
        }
    }

    bool ReadField(const std::string& key, size_t& at)
    {
        std::vector<TRecord> records;
        if (key == "BGlayers") {
            if (!ReadList(key, kLayerFields, at, records))
                return false;
            for (const TRecord& r : records)
                table.layers.push_back({r[1].text, r[2].number, r[3].number, r[0].number, 0, r[0].line});
            return true;
        }
        if (key == "startsHidden") {
            if (!ReadList(key, kHiddenLayerFields, at, records))
                return false;
            for (const TRecord& r : records)
                table.hiddenLayers.push_back(r[0].number);
            return true;
        }
        if (key == "sprites") {
            if (!ReadList(key, kStillFields, at, records))
                return false;
            for (const TRecord& r : records)
                table.stills.push_back({r[0].text, r[1].number, r[2].number, r[3].number, r[4].number, r[0].line});
            return true;
        }
        if (key == "fecniSprites") {
            if (!ReadList(key, kPieceFields, at, records))
                return false;
            // x and y become the piece's centre, since ScreenComposition lays pieces centred. The
            // halves are whole numbers: left 10 and width 5 give 10 + 2 = 12.
            for (size_t i = 0; i < records.size() && i < kPuzzlePieces; ++i) {
                const TRecord& r = records[i];
                table.pieces.push_back(
                    {r[0].text, r[1].number + r[3].number / 2, r[2].number + r[4].number / 2, 0, 0, r[0].line});
            }
            return true;
        }
        if (key == "PuzzleItems")
            return ReadGridPieces(key, at);
        if (key == "ItemList") {
            if (!ReadList(key, kItemFields, at, records))
                return false;
            for (const TRecord& r : records)
                table.items.push_back({r[0].text, r[4].text, r[11].text, r[2].number, r[3].number, r[5].number,
                                       r[6].number, r[7].number, r[0].line});
            return true;
        }
        TValue value;
        const bool background = key == "bgimage", light = key == "PuzzleLight";
        if (background || light || key == "PuzzleNet") {
            if (!ReadValue(key, TSlot::Picture, at, value))
                return false;
            (background ? table.background : light ? table.light : table.net) = value.text;
            (background ? table.backgroundLine : light ? table.lightLine : table.netLine) = value.line;
            return true;
        }
        // Null marks a key that is not read; its value is skipped whatever its shape. A zero or
        // negative "w" or "h" is accepted here, and ScreenComposition refuses it once it has
        // something to lay.
        int* const number = key == "w"     ? &table.width
                            : key == "h"   ? &table.height
                            : key == "BGx" ? &table.backgroundX
                            : key == "BGy" ? &table.backgroundY
                            : key == "BGw" ? &table.backgroundWidth
                            : key == "BGh" ? &table.backgroundHeight
                                           : nullptr;
        if (!number)
            return SkipValue(at);
        if (!ReadValue(key, TSlot::Number, at, value))
            return false;
        *number = value.number;
        return true;
    }

    // A flat list of literals, read as whole records of the fields.
    bool ReadList(const std::string& key, const std::vector<TField>& fields, size_t& at, std::vector<TRecord>& records)
    {
        if (!IsSymbolAt(at, "{"))
            return Fail(LineAt(at), key + ": a list in braces, not " + Shown(at));
        const int line = tokens[at++].line;
        TRecord values;
        while (!IsSymbolAt(at, "}")) {
            if (at >= tokens.size())
                return Fail(line, key + ": the list is not closed");
            // The count of values so far gives the position: with four fields and five values
            // read, the next is field 5 % 4 = 1 of record 5 / 4 + 1 = 2. Both must be worked out
            // before the new value is added below, which changes the count.
            const TField& field = fields[values.size() % fields.size()];
            const std::string what =
                key + " record " + std::to_string(values.size() / fields.size() + 1) + ", " + field.name;
            values.emplace_back();
            if (!ReadValue(what, field.slot, at, values.back()))
                return false;
            if (IsSymbolAt(at, ",") || IsSymbolAt(at, ";"))
                ++at;
            else if (at < tokens.size() && !tokens[at].IsSymbol("}"))
                return Fail(tokens[at].line, what + ": " + Shown(at) + " where a \",\" or \"}\" follows a value");
        }
        ++at;
        // An empty list passes with no records; six values for four fields leave two over and
        // fail.
        if (values.size() % fields.size() != 0)
            return Fail(line, key + " holds " + std::to_string(values.size()) + " values, not whole records of " +
                                  std::to_string(fields.size()));
        for (size_t first = 0; first < values.size(); first += fields.size())
            records.emplace_back(values.begin() + long(first), values.begin() + long(first + fields.size()));
        return true;
    }

    // A picture puzzle's pieces: numbers, each piece closed by its picture,
    // of which the last four numbers before it are its home row and column
    // and its cell's corner.
    bool ReadGridPieces(const std::string& key, size_t& at)
    {
        if (!IsSymbolAt(at, "{"))
            return Fail(LineAt(at), key + ": a list in braces, not " + Shown(at));
        const int line = tokens[at++].line;
        // The numbers met since the last picture. A string closes the piece; any other token has
        // to be a number, so a nested list is refused.
        std::vector<TValue> numbers;
        while (!IsSymbolAt(at, "}")) {
            if (at >= tokens.size())
                return Fail(line, key + ": the list is not closed");
            const std::string what = key + " record " + std::to_string(table.planPieces.size() + 1);
            TValue value;
            if (tokens[at].kind == TScriptToken::String) {
                if (!ReadValue(what + ", picture", TSlot::Picture, at, value))
                    return false;
                if (numbers.size() < kGridPieceNumbers)
                    return Fail(value.line, what + ": " + std::to_string(numbers.size()) +
                                                " numbers before its picture, not the home row, home column, left "
                                                "and top");
                // Counting from the end skips extra leading numbers: of six, indexes 2 and 3 are
                // row and column, 4 is left and 5 is top.
                const size_t count = numbers.size();
                table.planPieces.push_back({"images/sprites/" + value.text, numbers[count - 2].number,
                                            numbers[count - 1].number, 0, 0, value.line});
                // Without this, the next piece could borrow numbers from this one and pass the
                // count check.
                numbers.clear();
            } else {
                if (!ReadValue(what + ", a number", TSlot::Number, at, value))
                    return false;
                numbers.push_back(value);
            }
            if (IsSymbolAt(at, ",") || IsSymbolAt(at, ";"))
                ++at;
            else if (at < tokens.size() && !tokens[at].IsSymbol("}"))
                return Fail(tokens[at].line, what + ": " + Shown(at) + " where a \",\" or \"}\" follows a value");
        }
        ++at;
        if (!numbers.empty())
            return Fail(numbers.front().line, key + ": numbers after the last piece's picture");
        return true;
    }

    // Takes a single literal and moves the index only on success, so that messages show the
    // offending token. An expression such as 2+3 is read as 2, and the caller then fails on the
    // "+".
    bool ReadValue(const std::string& what, TSlot slot, size_t& at, TValue& value)
    {
        value.line = LineAt(at);
        if (slot != TSlot::Number) {
            if (at >= tokens.size() || tokens[at].kind != TScriptToken::String)
                return Fail(value.line, what + ": a string, not " + Shown(at));
            value.text = tokens[at].text;
            if (slot == TSlot::Picture && !IsPictureName(value.text))
                return Fail(value.line, what + ": " + Quoted(value.text) +
                                            " is no picture name (letters, digits, \"_\", \"-\", \".\" and \"/\","
                                            " inside the asset tree)");
            ++at;
            return true;
        }
        // The minus sign is a token of its own, so the digits are checked without it and the sign
        // is applied last.
        const bool negative = IsSymbolAt(at, "-");
        const size_t digits = negative ? at + 1 : at;
        if (digits >= tokens.size() || tokens[digits].kind != TScriptToken::Number)
            return Fail(value.line, what + ": a number, not " + Shown(at));
        double number = 0;
        // A fraction is refused, not rounded: 12.5 differs from its floor, 12.
        if (!ParseNumber(tokens[digits].text, number) || !std::isfinite(number) || number != std::floor(number) ||
            number > kLargestNumber)
            return Fail(value.line, what + ": a whole number from -" + std::to_string(kLargestNumber) + " to " +
                                        std::to_string(kLargestNumber) + ", not " + (negative ? "-" : "") +
                                        tokens[digits].text);
        value.number = int(negative ? -number : number);
        at = digits + 1;
        return true;
    }

    // Past a value the build does not read: up to the "," or "}" after it,
    // over nested brackets and blocks.
    bool SkipValue(size_t& at)
    {
        // The closing tokens still owed, innermost last. A comma ends the value only when none are
        // owed, so the one in f(a, b) is passed over.
        std::vector<std::string> closers;
        for (; at < tokens.size(); ++at) {
            const TScriptToken& token = tokens[at];
            if (closers.empty() && EndsFieldAt(at))
                return true;
            if (token.IsSymbol("{"))
                closers.push_back("}");
            else if (token.IsSymbol("("))
                closers.push_back(")");
            else if (token.IsSymbol("["))
                closers.push_back("]");
            else if (token.Is(TScriptToken::Name, "function") || token.Is(TScriptToken::Name, "do") ||
                     token.Is(TScriptToken::Name, "if"))
                closers.push_back("end");
            else if (token.IsSymbol("}") || token.IsSymbol(")") || token.IsSymbol("]") ||
                     token.Is(TScriptToken::Name, "end")) {
                // A closer must match the latest opener, so "( }" fails. With nothing open, a "}"
                // has already ended the value above, which leaves ")", "]" and "end" to fail here.
                if (closers.empty() || closers.back() != token.text)
                    return Fail(token.line, "an unbalanced " + Quoted(token.text));
                closers.pop_back();
            }
        }
        return Fail(table.line, "the window's table is not closed");
    }

    int LineAt(size_t at) const
    {
        // Past the end it gives the last token's line, or 1 for a script without tokens, so an
        // error still has a place to name.
        return at < tokens.size() ? tokens[at].line : tokens.empty() ? 1 : tokens.back().line;
    }

    std::string Shown(size_t at) const { return at < tokens.size() ? Quoted(tokens[at].text) : "the script's end"; }

    const std::vector<TScriptToken>& tokens;
    TSceneTable& table;
};

// A fresh table of the screen, and the script's tokens.
bool TokensOfScript(const std::string& file, const std::string& text, const std::string& screen, TSceneTable& table,
                    std::vector<TScriptToken>& tokens)
{
    // Clears what an earlier read left; the lists are appended to, so old entries would otherwise
    // mix with new ones. File and screen are set before tokenizing because the reader needs both.
    table = TSceneTable();
    table.file = file;
    table.screen = screen;
    std::string error;
    if (TokenizeScript(file, text, tokens, error))
        return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

}  // namespace

bool ReadSceneTable(const std::string& file, const std::string& text, const std::string& screen, TSceneTable& table)
{
    std::vector<TScriptToken> tokens;
    // The order matters: the reader runs only once the tokens are filled. The window must stand in
    // the script itself, or Read fails.
    return TokensOfScript(file, text, screen, table, tokens) && TTableReader(tokens, table).Read();
}

bool ReadScreenTable(const std::string& sources, const std::string& file, const std::string& text,
                     const std::string& screen, TSceneTable& table)
{
    std::vector<TScriptToken> tokens;
    if (!TokensOfScript(file, text, screen, table, tokens))
        return false;
    // A window written out in the script comes first. HasWindow is asked beforehand because Read
    // would print an error when there is none.
    if (TTableReader(tokens, table).HasWindow())
        return TTableReader(tokens, table).Read();
    std::string error;
    if (!BuiltWindowTokens(sources, file, text, tokens, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // Set only when the script had no window of its own. Read then searches the tokens as
    // BuiltWindowTokens left them, and still fails if they hold no window of that name.
    table.built = true;
    return TTableReader(tokens, table).Read();
}
