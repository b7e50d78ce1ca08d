/*
 * Splits script text into tokens in a single forward pass. TokenizeScript builds a TScriptLexer
 * for one call; its Run looks at the character under `at` to pick the kind of token, and the
 * chosen method moves `at` past it and appends to the caller's list. `line` moves along with `at`,
 * so code that steps over a line feed has to count it. The first unfinished string or bracket ends
 * the pass.
 */
#include "tools/common/ScriptTokens.h"

#include <cctype>

namespace {

class TScriptLexer {
public:
    TScriptLexer(const std::string& file, const std::string& text, std::vector<TScriptToken>& tokens)
        : file(file), text(text), tokens(tokens)
    {}

    bool Run(std::string& error)
    {
        // The order of the tests matters: "--" and "[[" have to be tried before Symbol(), which
        // would otherwise take their characters one at a time. Near the end of the text compare()
        // sees fewer characters and simply does not match.
        while (at < text.size()) {
            const char c = text[at];
            if (c == '\n') {
                ++line;
                ++at;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++at;
            } else if (text.compare(at, 2, "--") == 0) {
                at += 2;
                if (text.compare(at, 2, "[[") == 0) {
                    if (!LongBracket(nullptr))
                        return Fail("an unfinished long comment", error);
                } else {
                    while (at < text.size() && text[at] != '\n')
                        ++at;
                }
            } else if (text.compare(at, 2, "[[") == 0) {
                std::string value;
                // The token keeps the line where the string opens, since LongBracket moves `line`
                // to where it closes.
                const int start = line;
                if (!LongBracket(&value))
                    return Fail("an unfinished long string", error);
                tokens.push_back({TScriptToken::String, value, start});
            } else if (c == '"' || c == '\'') {
                if (!QuotedString(c))
                    return Fail("an unfinished string", error);
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                Take(TScriptToken::Name,
                     [](char x) { return std::isalnum(static_cast<unsigned char>(x)) || x == '_'; });
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '.' && at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1])))) {
                Number();
            } else {
                Symbol();
            }
        }
        return true;
    }

private:
    bool Fail(const char* what, std::string& error) const
    {
        error = file + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    template <typename Accept> void Take(TScriptToken::Kind kind, Accept accept)
    {
        const size_t start = at;
        while (at < text.size() && accept(text[at]))
            ++at;
        tokens.push_back({kind, text.substr(start, at - start), line});
    }

    void Number()
    {
        const size_t start = at;
        while (at < text.size()) {
            const char c = text[at];
            // A sign belongs to the number only right after an 'e' or 'E', so "1e-5" is one token
            // while "3-2" is three. Letters are taken without a check, so "12ab" also becomes one
            // Number.
            const bool sign = (c == '+' || c == '-') && at > start && (text[at - 1] == 'e' || text[at - 1] == 'E');
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && !sign)
                break;
            ++at;
        }
        tokens.push_back({TScriptToken::Number, text.substr(start, at - start), line});
    }

    void Symbol()
    {
        // Longer symbols stand before their own beginnings: with ".." first, "..." would split
        // into ".." and ".".
        static const char* const kLong[] = {"...", "..", "==", "~=", "<=", ">="};
        for (const char* symbol : kLong) {
            const size_t length = std::char_traits<char>::length(symbol);
            if (text.compare(at, length, symbol) == 0) {
                tokens.push_back({TScriptToken::Symbol, symbol, line});
                at += length;
                return;
            }
        }
        tokens.push_back({TScriptToken::Symbol, std::string(1, text[at]), line});
        ++at;
    }

    // [[ ... ]] with nesting, from the first '['; the value without the
    // brackets and without a line feed right after the opening.
    bool LongBracket(std::string* value)
    {
        at += 2;
        if (at < text.size() && text[at] == '\n') {
            ++line;
            ++at;
        }
        // Only a "]]" met at nesting 0 closes. In "[[a [[b]] c]]" the inner "[[" raises it to 1,
        // the first "]]" lowers it to 0 and stays in the text, and the second ends the value "a
        // [[b]] c".
        for (int nesting = 0; at < text.size();) {
            if (text.compare(at, 2, "[[") == 0) {
                ++nesting;
            } else if (text.compare(at, 2, "]]") == 0) {
                if (nesting-- == 0) {
                    at += 2;
                    return true;
                }
            }
            if (text[at] == '\n')
                ++line;
            if (value)
                value->push_back(text[at]);
            ++at;
        }
        return false;
    }

    bool QuotedString(char quote)
    {
        const int start = line;
        std::string value;
        for (++at; at < text.size(); ++at) {
            char c = text[at];
            if (c == quote) {
                ++at;
                tokens.push_back({TScriptToken::String, value, start});
                return true;
            }
            // A bare line feed leaves the string unfinished; one after a backslash does not get
            // here, because Escape() takes it.
            if (c == '\n')
                return false;
            if (c == '\\' && at + 1 < text.size())
                c = Escape();
            value.push_back(c);
        }
        return false;
    }

    // The character an escape stands for, with `at` on its last character.
    char Escape()
    {
        const char c = text[++at];
        static const char kFrom[] = "abfnrtv";
        static const char kTo[] = "\a\b\f\n\r\t\v";
        for (int i = 0; kFrom[i]; ++i)
            if (c == kFrom[i])
                return kTo[i];
        if (c == '\n')
            ++line;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return c;
        // Up to three decimal digits: "\065B" gives code 65, 'A', and then 'B' as a character of
        // its own.
        int code = 0;
        for (int digits = 0; digits < 3 && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
             ++digits)
            code = code * 10 + (text[at++] - '0');
        // The loop stopped one past the last digit; the step back is needed because QuotedString
        // steps forward after each character.
        --at;
        return static_cast<char>(code);
    }

    // References, not copies: the lexer must not outlive the strings and the list given to it.
    const std::string& file;
    const std::string& text;
    std::vector<TScriptToken>& tokens;
    size_t at = 0;
    int line = 1;
};

}  // namespace

bool TokenizeScript(const std::string& file, const std::string& text, std::vector<TScriptToken>& tokens,
                    std::string& error)
{
    return TScriptLexer(file, text, tokens).Run(error);
}
