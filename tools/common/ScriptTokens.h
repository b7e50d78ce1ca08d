#pragma once

#include <string>
#include <vector>

// The words of a script as the content tools read them: names, string
// literals (with their escapes undone), numbers and symbols, each with its
// line. Comments and blanks are dropped.
struct TScriptToken {
    enum Kind { Name, String, Number, Symbol };
    Kind kind = Symbol;
    std::string text;
    int line = 0;

    bool Is(Kind k, const char* t) const { return kind == k && text == t; }
    bool IsSymbol(const char* t) const { return Is(Symbol, t); }
};

// False, with "file:line: what" as the error, for a string or long bracket
// left open; the tokens read so far stay in the list.
bool TokenizeScript(const std::string& file, const std::string& text, std::vector<TScriptToken>& tokens,
                    std::string& error);
