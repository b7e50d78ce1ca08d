// Lexer of script source: bytes or 16-bit units from a chunk reader, turned
// into the tokens the parser reads.
#pragma once

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "lua/lzio.h"

struct FuncState;
struct lua_State;

// Single-character tokens are their character code; the others follow.
constexpr int FIRST_RESERVED = 257;
enum RESERVED {
    // reserved words, in the order of their index 1..22
    TK_AND = FIRST_RESERVED,
    TK_BREAK,
    TK_CONTINUE,
    TK_DO,
    TK_ELSE,
    TK_ELSEIF,
    TK_END,
    TK_FALSE,
    TK_FOR,
    TK_FUNCTION,
    TK_IF,
    TK_IN,
    TK_LOCAL,
    TK_NIL,
    TK_NOT,
    TK_OR,
    TK_REPEAT,
    TK_RETURN,
    TK_THEN,
    TK_TRUE,
    TK_UNTIL,
    TK_WHILE,
    // other multi-character tokens
    TK_NAME,
    TK_CONCAT,
    TK_DOTS,
    TK_EQ,
    TK_GE,
    TK_LE,
    TK_NE,
    TK_NUMBER,
    TK_STRING,
    TK_WSTRING,
    TK_SHL,
    TK_SHR,
    TK_EOS
};
constexpr int NUM_RESERVED = TK_WHILE - FIRST_RESERVED + 1;

// A compilation error; the message is complete ("chunk:line: msg near `tok'").
// It never leaves the runtime: the protected parser turns it into a script
// error of status 3.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SemInfo {
    double r = 0;                     // TK_NUMBER
    const std::string* ts = nullptr;  // TK_NAME, TK_STRING (interned in the LexState)
    std::u16string ws;                // TK_WSTRING
};

struct Token {
    int token = 0;
    SemInfo seminfo;
};

struct LexState {
    int current = EOZ;        // current character
    int linenumber = 1;       // line of the current character
    int lastline = 1;         // line of the last token consumed
    Token t;                  // current token
    Token lookahead;          // look-ahead token (TK_EOS + 1 when none)
    FuncState* fs = nullptr;  // function being compiled
    ZIO* z = nullptr;
    std::string buff;    // text of the token being read (for messages)
    std::string source;  // chunk name
    int nestlevel = 0;   // syntax nesting of the parser
    // Names and string literals of the chunk, interned so that the parser can
    // compare them by address.
    std::unordered_set<std::string> strings;

    const std::string* intern(const std::string& s) { return &*strings.insert(s).first; }
};

// Marks the reserved words in the state's string table (state creation).
void luaX_init(lua_State* L);
void luaX_setinput(LexState* ls, ZIO* z, const std::string& source);
int luaX_lex(LexState* ls, SemInfo* seminfo);
void luaX_next(LexState* ls);
void luaX_lookahead(LexState* ls);
void luaX_checklimit(LexState* ls, int val, int limit, const char* what);
[[noreturn]] void luaX_syntaxerror(LexState* ls, const std::string& msg);
[[noreturn]] void luaX_errorline(LexState* ls, const std::string& msg, const std::string& token, int line);
std::string luaX_token2str(int token);

// The chunk name as error messages show it (at most 80 characters).
std::string luaX_chunkid(const std::string& source);

// Resolves the escapes of string-literal text as `string.lualex` does.
// Narrow (wide == false): every byte not an escape is copied; \a \b \f \n \r
// \t \v, \x with one or two hex digits, \ddd (low 8 bits of the value), and
// a backslash before any other byte gives that byte; a final lone backslash
// gives a zero byte. Wide: \x takes one to four hex digits and yields the
// 16-bit value as two bytes, low byte first; everything else as narrow.
std::string luaX_unescape(const char* s, size_t len, bool wide);
