/*
 * Walks a script's tokens once and appends a reference for each string literal that a key, list or
 * call rule points at. Each name token is tried as a field when "=" follows, else as a call. Lists
 * and calls are cut into positional values, and a column or argument number then picks the value.
 * The walk goes on inside brackets already handled, so fields and calls nested in a list are found
 * as well.
 */
#include "tools/contentcheck/ReferenceScanner.h"

#include <cstring>

namespace {

using TTokens = std::vector<TScriptToken>;

bool IsOpening(const TScriptToken& t) { return t.IsSymbol("(") || t.IsSymbol("{") || t.IsSymbol("["); }
bool IsClosing(const TScriptToken& t) { return t.IsSymbol(")") || t.IsSymbol("}") || t.IsSymbol("]"); }

// The index just behind the bracket that closes the one at `open` (the
// end of the tokens when none does).
size_t SkipBracket(const TTokens& tokens, size_t open)
{
    // The three kinds of bracket share one depth, so a "{" inside "(" is passed over whole. The
    // token at `open` must itself be an opening bracket.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (IsOpening(tokens[i]))
            ++depth;
        else if (IsClosing(tokens[i]) && --depth == 0)
            return i + 1;
    }
    return tokens.size();
}

// One positional value of a list or an argument list: its tokens are
// [begin, end).
struct TValue {
    size_t begin;
    size_t end;
};

// The positional values inside the bracket at `open`; keyed fields
// ("x = 1", "[k] = v") take no position.
std::vector<TValue> PositionalValues(const TTokens& tokens, size_t open)
{
    std::vector<TValue> values;
    const size_t close = SkipBracket(tokens, open) - 1;
    size_t begin = open + 1;
    for (size_t i = begin; i <= close && i < tokens.size();) {
        const bool last = i == close;
        if (last || tokens[i].IsSymbol(",") || tokens[i].IsSymbol(";")) {
            // In `{ 1, x = 2, "a" }` the value "a" is at position 2, since the keyed field is
            // dropped before it is counted.
            const bool keyed =
                begin + 1 < i && ((tokens[begin].kind == TScriptToken::Name && tokens[begin + 1].IsSymbol("=")) ||
                                  tokens[begin].IsSymbol("["));
            // An empty stretch adds nothing, so a comma before the closing bracket makes no extra
            // value, and every value returned has at least one token.
            if (begin < i && !keyed)
                values.push_back({begin, i});
            begin = ++i;
        } else {
            // A nested bracket is jumped over whole, so that its commas do not split the outer
            // value.
            i = IsOpening(tokens[i]) ? SkipBracket(tokens, i) : i + 1;
        }
    }
    return values;
}

bool IsLiteral(const TTokens& tokens, const TValue& value)
{
    // A literal joined to something, as in `"a" .. n`, spans several tokens and is refused: its
    // text is only part of the name.
    return value.end == value.begin + 1 && tokens[value.begin].kind == TScriptToken::String;
}

bool IsTable(const TTokens& tokens, const TValue& value)
{
    // The brace must close exactly at the value's end, so a table with anything behind it does not
    // count.
    return tokens[value.begin].IsSymbol("{") && SkipBracket(tokens, value.begin) == value.end;
}

// Holds references to the caller's file name, tokens and result list, so it must not outlive them.
class TScanner {
public:
    TScanner(const std::string& file, const TTokens& tokens, std::vector<TReference>& references)
        : file(file), tokens(tokens), references(references)
    {}

    void Run()
    {
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].kind != TScriptToken::Name)
                continue;
            // Field reads the token two places on without a check of its own, so the bound is
            // tested here. A name right behind `function` is being defined, not called.
            if (i + 2 < tokens.size() && tokens[i + 1].IsSymbol("="))
                Field(i);
            else if (i + 1 < tokens.size() && (i == 0 || !tokens[i - 1].Is(TScriptToken::Name, "function")))
                Call(i);
        }
    }

private:
    void Add(TReferenceKind kind, const TScriptToken& literal)
    {
        if (!literal.text.empty())
            references.push_back({kind, literal.text, file, literal.line});
    }

    void Field(size_t i)
    {
        const std::string& key = tokens[i].text;
        const size_t value = i + 2;
        for (const TKeyRule& rule : KeyRules()) {
            if (key == rule.key && tokens[value].kind == TScriptToken::String && EndsValue(value + 1))
                Add(rule.kind, tokens[value]);
        }
        for (const TListRule& rule : ListRules()) {
            if (key == rule.key && tokens[value].IsSymbol("{"))
                List(rule, value);
        }
    }

    // A literal stands alone when nothing joins it to what follows.
    bool EndsValue(size_t next) const
    {
        // Only a symbol can join the literal to more; another kind of token, or the end of the
        // script, ends the value.
        if (next >= tokens.size() || tokens[next].kind != TScriptToken::Symbol)
            return true;
        const std::string& s = tokens[next].text;
        return s == "," || s == ";" || s == "}" || s == ")";
    }

    void List(const TListRule& rule, size_t open)
    {
        std::vector<TValue> flat;
        // Both layouts may be mixed. With a stride of 4 and column 2, `{1, "a", 0, 0, 2, "b", 0,
        // 0}` and `{{1, "a", 0, 0}, {2, "b", 0, 0}}` both yield "a" and "b".
        for (const TValue& value : PositionalValues(tokens, open)) {
            if (IsTable(tokens, value)) {
                Row(rule, PositionalValues(tokens, value.begin));
                continue;
            }
            flat.push_back(value);
            if (static_cast<int>(flat.size()) == rule.stride) {
                Row(rule, flat);
                flat.clear();
            }
        }
        // A last row shorter than the stride is still read; Row skips the columns it lacks.
        if (!flat.empty())
            Row(rule, flat);
    }

    void Row(const TListRule& rule, const std::vector<TValue>& row)
    {
        for (const TColumnRule& column : rule.columns) {
            const size_t index = static_cast<size_t>(column.column - 1);
            if (index < row.size() && IsLiteral(tokens, row[index]))
                Add(column.kind, tokens[row[index].begin]);
        }
    }

    void Call(size_t i)
    {
        const TScriptToken& next = tokens[i + 1];
        for (const TCallRule& rule : CallRules()) {
            if (tokens[i].text != rule.function)
                continue;
            if (next.kind == TScriptToken::String) {
                // The form without brackets passes a single argument, so rules for a later
                // argument cannot match it.
                if (rule.argument == 1)
                    Add(rule.kind, next);
            } else if (next.IsSymbol("(") || next.IsSymbol("{")) {
                const std::vector<TValue> arguments = PositionalValues(tokens, i + 1);
                const size_t index = static_cast<size_t>(rule.argument - 1);
                if (index < arguments.size() && IsLiteral(tokens, arguments[index]))
                    Add(rule.kind, tokens[arguments[index].begin]);
            }
        }
    }

    const std::string& file;
    const TTokens& tokens;
    std::vector<TReference>& references;
};

}  // namespace

void ScanReferences(const std::string& file, const std::vector<TScriptToken>& tokens,
                    std::vector<TReference>& references)
{
    TScanner(file, tokens, references).Run();
}
