/*
 * Turns a stream of source characters into tokens for the parser, and builds the text of syntax
 * errors. luaX_setinput must run first, as it loads the first character; from then on ls->current
 * is the next character not yet consumed. luaX_next moves to the next token, taking it from the
 * one-token look-ahead slot if that is filled and calling luaX_lex otherwise. The text of
 * numerals, names and strings gathers in ls->buff, which also supplies the "near" part of lexical
 * errors. Errors leave as a thrown SyntaxError, so no function here returns a failure code.
 */
#include "lua/llex.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "lua/lobject.h"
#include "lua/lstring.h"

namespace {

// Below INT_MAX, so the line counter is caught by the limit check before it can overflow.
constexpr int MAX_LINES = INT_MAX - 2;
constexpr size_t CHUNKID_SIZE = 80;

// Indexed by token - FIRST_RESERVED, so the order must follow the token codes, with the reserved
// words first. The assertion below checks the number of entries, not their order.
const char* const kTokenText[] = {
    "and",   "break", "continue", "do", "else",   "elseif",  "end",     "false",    "for",   "function", "if",    "in",
    "local", "nil",   "not",      "or", "repeat", "return",  "then",    "true",     "until", "while",    "*name", "..",
    "...",   "==",    ">=",       "<=", "~=",     "*number", "*string", "*wstring", "<<",    ">>",       "<eof>"};
static_assert(sizeof(kTokenText) / sizeof(kTokenText[0]) == TK_EOS - FIRST_RESERVED + 1);

// Returns the token code of a reserved word, or 0 for an ordinary name. The map is built once, on
// the first call.
int reservedWord(const std::string& name)
{
    static const std::unordered_map<std::string, int> words = [] {
        std::unordered_map<std::string, int> m;
        for (int i = 0; i < NUM_RESERVED; i++)
            m.emplace(kTokenText[i], FIRST_RESERVED + i);
        return m;
    }();
    const auto it = words.find(name);
    return it == words.end() ? 0 : it->second;
}

// Character tests on source characters, which may be 16-bit units: only
// ASCII counts as a letter or digit.
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHexDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects a character that isHexDigit accepts. Setting bit 0x20 folds upper case to lower: 'F' is
// 0x46, becomes 0x66 ('f') and gives 15.
int hexValue(int c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

// Encodes one 16-bit unit by itself, without joining surrogate pairs. For example, 0x20AC becomes
// E2 82 AC.
void appendUtf8(std::string& out, unsigned unit)
{
    if (unit < 0x80) {
        out += char(unit);
    } else if (unit < 0x800) {
        out += char(0xC0 | (unit >> 6));
        out += char(0x80 | (unit & 0x3F));
    } else {
        out += char(0xE0 | (unit >> 12));
        out += char(0x80 | ((unit >> 6) & 0x3F));
        out += char(0x80 | (unit & 0x3F));
    }
}

void next(LexState* ls) { ls->current = luaZ_getchar(ls->z); }
void save(LexState* ls, int c) { ls->buff += char(c); }
void saveAndNext(LexState* ls)
{
    save(ls, ls->current);
    next(ls);
}

// Raises a lexical error near the text read so far, or near "<eof>".
[[noreturn]] void lexError(LexState* ls, const char* msg, int token)
{
    luaX_errorline(ls, msg, token == TK_EOS ? luaX_token2str(TK_EOS) : ls->buff, ls->linenumber);
}

// Call it with ls->current on the newline. The newline is not saved, so a caller that needs it in
// the text stores it first.
void incLineNumber(LexState* ls)
{
    next(ls);  // skip '\n'
    ++ls->linenumber;
    luaX_checklimit(ls, ls->linenumber, MAX_LINES, "lines in a chunk");
}

void readHexNumeral(LexState* ls, SemInfo* seminfo)
{
    uint32_t value = 0;
    int digits = 0;
    // Eight digits fill the 32 bits of value, so it cannot overflow; a ninth digit is left for the
    // next token. "0x1F" gives 1 * 16 + 15 = 31.
    while (digits < 8 && isHexDigit(ls->current)) {
        value = value * 16 + uint32_t(hexValue(ls->current));
        saveAndNext(ls);
        digits++;
    }
    // "0x" alone is no number; taking the next character as a digit would
    // swallow a delimiter such as ')'.
    if (digits == 0)
        lexError(ls, "malformed integer", TK_NUMBER);
    seminfo->r = double(value);
}

// A numeral starting with a digit, or with a point already saved.
void readNumeral(LexState* ls, bool afterPoint, SemInfo* seminfo)
{
    if (!afterPoint) {
        if (ls->current == '0') {
            // The zero is saved before the test for 'x', so "0.5" and "007" carry on below with
            // their text complete.
            saveAndNext(ls);
            if (ls->current == 'x') {
                saveAndNext(ls);
                readHexNumeral(ls, seminfo);
                return;
            }
        }
        while (isDigit(ls->current))
            saveAndNext(ls);
        if (ls->current == '.') {
            saveAndNext(ls);
            // "1..2" could mean a numeral or a concatenation, so it is refused. "1 ..2" is read as
            // a numeral followed by the operator.
            if (ls->current == '.') {
                saveAndNext(ls);
                lexError(ls, "ambiguous syntax (decimal point x string concatenation)", TK_NUMBER);
            }
        }
    }
    while (isDigit(ls->current))
        saveAndNext(ls);
    // An exponent without digits is let through here and caught below: for "3e", strtod stops
    // after the 3 and end falls short of the text.
    if (ls->current == 'e' || ls->current == 'E') {
        saveAndNext(ls);
        if (ls->current == '+' || ls->current == '-')
            saveAndNext(ls);
        while (isDigit(ls->current))
            saveAndNext(ls);
    }
    // The text holds only digits, points, signs and exponent letters, so the C
    // conversion (C locale) reads it as a decimal number or not at all.
    const char* text = ls->buff.c_str();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end != text + ls->buff.size()) {
        const bool fractional = ls->buff.find_first_of(".eE") != std::string::npos;
        lexError(ls, fractional ? "malformed number" : "malformed integer", TK_NUMBER);
    }
    seminfo->r = value;
}

// [[ ... ]] with nesting; seminfo null for a long comment.
void readLongString(LexState* ls, SemInfo* seminfo)
{
    // Counts inner "[[" still open, so "[[a[[b]]c]]" is one string with the text "a[[b]]c".
    int nesting = 0;
    // The caller has already consumed the first '[', so it is put back into the text by hand. Both
    // brackets must be there for the trimming at the end.
    save(ls, '[');
    saveAndNext(ls);  // second '['
    if (ls->current == '\n')
        incLineNumber(ls);  // a first newline is dropped
    for (;;) {
        switch (ls->current) {
        case EOZ:
            lexError(ls, seminfo ? "unfinished long string" : "unfinished long comment", TK_EOS);
        case '[':
            saveAndNext(ls);
            if (ls->current == '[') {
                nesting++;
                saveAndNext(ls);
            }
            break;
        case ']':
            saveAndNext(ls);
            if (ls->current == ']') {
                if (nesting == 0) {
                    saveAndNext(ls);
                    // Drops two brackets at each end: "[[ab]]" has 6 characters, so substr(2, 2)
                    // leaves "ab".
                    if (seminfo)
                        seminfo->ts = ls->intern(ls->buff.substr(2, ls->buff.size() - 4));
                    return;
                }
                nesting--;
                saveAndNext(ls);
            }
            break;
        case '\n':
            save(ls, '\n');
            incLineNumber(ls);
            if (!seminfo)
                ls->buff.clear();  // a comment's text is never needed
            break;
        default:
            // A comment's ordinary characters are skipped unsaved. Brackets are still saved, and
            // the buffer is emptied at each newline.
            if (seminfo)
                save(ls, ls->current & 0xFF);
            next(ls);
        }
    }
}

// Reads the body of a quoted literal up to its closing delimiter. Narrow
// literals keep the low 8 bits of each character; wide ones (units != null)
// keep whole 16-bit units.
void readQuoted(LexState* ls, int delimiter, std::u16string* units)
{
    // Enough digits to fill one unit: four for 16 bits, two for 8.
    const int maxHexDigits = units ? 4 : 2;
    auto store = [&](int c) {
        if (units) {
            units->push_back(char16_t(c));
            // The wide result is in units; the UTF-8 copy in buff serves error messages.
            appendUtf8(ls->buff, unsigned(c));
        } else {
            save(ls, c & 0xFF);
        }
    };
    saveAndNext(ls);  // opening delimiter
    while (ls->current != delimiter) {
        switch (ls->current) {
        case EOZ:
            lexError(ls, "unfinished string", TK_EOS);
        case '\n':
            // A quoted literal may not run over a line end unless a backslash comes before it.
            lexError(ls, "unfinished string", TK_STRING);
        case '\\': {
            next(ls);
            int c;
            switch (ls->current) {
            case 'a':
                c = '\a';
                break;
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case 'v':
                c = '\v';
                break;
            case '\n':
                // An escaped line end puts a newline in the string and still has to be counted as
                // a line.
                store('\n');
                incLineNumber(ls);
                continue;
            case EOZ:
                // The end marker is left unconsumed, so the outer loop meets it again and raises
                // the error.
                continue;  // reported as an unfinished string
            case 'x': {
                next(ls);
                // Without a hex digit after it, "\x" is simply the letter x. The character that
                // follows has not been consumed and is read as usual.
                if (!isHexDigit(ls->current)) {
                    store('x');
                    continue;
                }
                int value = 0;
                // Stops at the digit limit, so in a narrow literal "\x414" is 'A' followed by the
                // character '4'.
                for (int i = 0; i < maxHexDigits && isHexDigit(ls->current); i++) {
                    value = value * 16 + hexValue(ls->current);
                    next(ls);
                }
                store(value);
                continue;
            }
            default:
                if (!isDigit(ls->current)) {
                    store(ls->current);
                    next(ls);
                    continue;
                }
                c = 0;
                // Takes at most three digits, so "\0651" is character 65 followed by '1'.
                for (int i = 0; i < 3 && isDigit(ls->current); i++) {
                    c = 10 * c + (ls->current - '0');
                    next(ls);
                }
                // Three digits can reach 999, so the range is checked before storing: "\300" is an
                // error. The limit is 255 for wide literals too.
                if (c > 255)
                    lexError(ls, "escape sequence too large", TK_STRING);
                store(c);
                continue;
            }
            store(c);
            next(ls);
            break;
        }
        default:
            store(ls->current);
            next(ls);
        }
    }
    saveAndNext(ls);  // closing delimiter
}

}  // namespace

// Interns the reserved words and numbers them from 1, so "and" gets 1 and "break" gets 2. The
// scanner here does not use these numbers; it looks words up with reservedWord.
void luaX_init(lua_State* L)
{
    for (int i = 0; i < NUM_RESERVED; i++) {
        TString* ts = luaS_new(L, kTokenText[i]);
        luaS_fix(ts);  // reserved words are never collected
        ts->tsv.reserved = lu_byte(i + 1);
    }
}

// Prepares ls to read a new chunk and loads its first character. ls->intern is not set here,
// although names and narrow strings need it.
void luaX_setinput(LexState* ls, ZIO* z, const std::string& source)
{
    ls->z = z;
    ls->fs = nullptr;
    ls->linenumber = 1;
    ls->lastline = 1;
    // One past the last token code, so it cannot be mistaken for a real token.
    ls->lookahead.token = TK_EOS + 1;  // no look-ahead token
    ls->source = source;
    ls->nestlevel = 0;
    next(ls);
    if (ls->current == '#') {  // skip a first line such as "#!/usr/bin/lua"
        do {
            next(ls);
        } while (ls->current != '\n' && ls->current != EOZ);
    }
}

// Skips blanks and comments, then returns the code of the next token and puts the value of a
// numeral, name or string in seminfo. Within the switch, continue starts again after skipped text.
// Single characters are returned as their own code.
int luaX_lex(LexState* ls, SemInfo* seminfo)
{
    for (;;) {
        const int c = ls->current;
        switch (c) {
        case EOZ:
            // The end marker is not consumed, so further calls return TK_EOS again.
            return TK_EOS;
        case '\n':
            incLineNumber(ls);
            continue;
        case ' ':
        case '\t':
        case '\v':
        case '\f':
        case '\r':
            next(ls);
            continue;
        case '-':
            next(ls);
            if (ls->current != '-')
                return '-';
            next(ls);
            // "--[[" opens a long comment. After "--[" with anything else next, the rest of the
            // line is a short comment.
            if (ls->current == '[') {
                next(ls);
                if (ls->current == '[') {
                    ls->buff.clear();
                    readLongString(ls, nullptr);
                    ls->buff.clear();
                    continue;
                }
            }
            while (ls->current != '\n' && ls->current != EOZ)
                next(ls);
            continue;
        case '[':
            next(ls);
            if (ls->current != '[')
                return '[';
            ls->buff.clear();
            readLongString(ls, seminfo);
            return TK_STRING;
        case '=':
            next(ls);
            if (ls->current != '=')
                return '=';
            next(ls);
            return TK_EQ;
        case '<':
            next(ls);
            if (ls->current == '=') {
                next(ls);
                return TK_LE;
            }
            if (ls->current == '<') {
                next(ls);
                return TK_SHL;
            }
            return '<';
        case '>':
            next(ls);
            if (ls->current == '=') {
                next(ls);
                return TK_GE;
            }
            if (ls->current == '>') {
                next(ls);
                return TK_SHR;
            }
            return '>';
        case '~':
            next(ls);
            if (ls->current != '=')
                return '~';
            next(ls);
            return TK_NE;
        case '"':
        case '\'':
            ls->buff.clear();
            readQuoted(ls, c, nullptr);
            // Takes off the two quotes that readQuoted saved: "ab" with its quotes is 4
            // characters, and substr(1, 2) leaves ab.
            seminfo->ts = ls->intern(ls->buff.substr(1, ls->buff.size() - 2));
            return TK_STRING;
        case '.':
            ls->buff.clear();
            // The point is saved at once because it may begin a numeral such as ".5"; the other
            // tokens starting with a point ignore the buffer.
            saveAndNext(ls);
            if (ls->current == '.') {
                next(ls);
                if (ls->current == '.') {
                    next(ls);
                    return TK_DOTS;
                }
                return TK_CONCAT;
            }
            if (!isDigit(ls->current))
                return '.';
            readNumeral(ls, true, seminfo);
            return TK_NUMBER;
        default:
            break;
        }
        if (isDigit(c)) {
            ls->buff.clear();
            readNumeral(ls, false, seminfo);
            return TK_NUMBER;
        }
        if (isLetter(c) || c == '_') {
            ls->buff.clear();
            saveAndNext(ls);
            // An L directly before a double quote starts a wide string. With a single quote or a
            // space after it, L is an ordinary name.
            if (c == 'L' && ls->current == '"') {
                seminfo->ws.clear();
                readQuoted(ls, '"', &seminfo->ws);
                return TK_WSTRING;
            }
            while (isLetter(ls->current) || isDigit(ls->current) || ls->current == '_')
                saveAndNext(ls);
            // Reserved words are tested before interning, so they return without setting seminfo.
            if (const int word = reservedWord(ls->buff))
                return word;
            seminfo->ts = ls->intern(ls->buff);
            return TK_NAME;
        }
        // Reports the character by number, as in "char(7)", since it may not be printable or may
        // not fit in a char. Letters, digits and blanks have been dealt with above.
        if (c >= 255 || c < 32 || c == 127) {
            char text[32];
            std::snprintf(text, sizeof text, "char(%d)", c);
            luaX_errorline(ls, c >= 255 ? "invalid wide char" : "invalid control char", text, ls->linenumber);
        }
        next(ls);
        return c;  // single-character token
    }
}

void luaX_next(LexState* ls)
{
    // Saved before the next token is read, because skipping newlines on the way to it advances
    // linenumber.
    ls->lastline = ls->linenumber;
    if (ls->lookahead.token != TK_EOS + 1) {
        ls->t = std::move(ls->lookahead);
        // Moving a plain integer just copies it, so the slot has to be marked empty by hand.
        ls->lookahead.token = TK_EOS + 1;
    } else {
        ls->t.token = luaX_lex(ls, &ls->t.seminfo);
    }
}

// There is one slot, so luaX_next must take the token before this is called again; a second call
// would overwrite it.
void luaX_lookahead(LexState* ls) { ls->lookahead.token = luaX_lex(ls, &ls->lookahead.seminfo); }

// Raises a syntax error if val is above limit; a value equal to the limit is accepted.
void luaX_checklimit(LexState* ls, int val, int limit, const char* what)
{
    if (val > limit) {
        luaX_syntaxerror(ls, "too many " + std::string(what) + " (limit=" + std::to_string(limit) + ")");
    }
}

// Reports an error at the current token. Names come from their interned text, strings and numerals
// from the buffer, and other tokens from the fixed table.
void luaX_syntaxerror(LexState* ls, const std::string& msg)
{
    std::string token;
    switch (ls->t.token) {
    case TK_NAME:
        token = *ls->t.seminfo.ts;
        break;
    case TK_STRING:
    case TK_WSTRING:
    case TK_NUMBER:
        token = ls->buff;
        break;
    default:
        token = luaX_token2str(ls->t.token);
    }
    luaX_errorline(ls, msg, token, ls->linenumber);
}

// Builds messages of the form "chunk:3: unfinished string near `text'" and throws them, so it does
// not return to its caller.
void luaX_errorline(LexState* ls, const std::string& msg, const std::string& token, int line)
{
    throw SyntaxError(luaX_chunkid(ls->source) + ":" + std::to_string(line) + ": " + msg + " near `" + token + "'");
}

// Codes below FIRST_RESERVED are the characters themselves, codes up to TK_EOS index the table,
// and anything above gives "?".
std::string luaX_token2str(int token)
{
    if (token < FIRST_RESERVED)
        return std::string(1, char(token));
    if (token > TK_EOS)
        return "?";
    return kTokenText[token - FIRST_RESERVED];
}

std::string luaX_chunkid(const std::string& source)
{
    char id[CHUNKID_SIZE];
    luaO_chunkid(id, source.c_str(), int(sizeof id));
    return id;
}

// Decodes the escapes in a string body that has no quotes around it. In wide mode each value
// becomes two bytes, low byte first, and plain input bytes are widened one by one, not decoded as
// UTF-8. Unlike readQuoted, it has no error path.
std::string luaX_unescape(const char* s, size_t len, bool wide)
{
    std::string out;
    out.reserve(wide ? 2 * len : len);
    auto put = [&](unsigned value) {
        out += char(value & 0xFF);
        if (wide)
            out += char((value >> 8) & 0xFF);
    };
    size_t i = 0;
    while (i < len) {
        const unsigned char c = static_cast<unsigned char>(s[i++]);
        if (c != '\\') {
            put(c);
            continue;
        }
        if (i == len) {
            // A lone backslash at the end has nothing to escape and yields a zero value.
            put(0);
            break;
        }
        const unsigned char e = static_cast<unsigned char>(s[i++]);
        switch (e) {
        case 'a':
            put('\a');
            break;
        case 'b':
            put('\b');
            break;
        case 'f':
            put('\f');
            break;
        case 'n':
            put('\n');
            break;
        case 'r':
            put('\r');
            break;
        case 't':
            put('\t');
            break;
        case 'v':
            put('\v');
            break;
        case 'x': {
            unsigned value = 0;
            int digits = 0;
            // The bound on i is tested before s[i] is read, so an escape cut short by the end of
            // the input uses the digits it has. Wide "\x0041" gives the bytes 41 00.
            while (digits < (wide ? 4 : 2) && i < len && isHexDigit(static_cast<unsigned char>(s[i]))) {
                value = value * 16 + unsigned(hexValue(static_cast<unsigned char>(s[i++])));
                digits++;
            }
            put(digits == 0 ? 'x' : value);
            break;
        }
        default:
            if (isDigit(e)) {
                unsigned value = e - '0';
                for (int digits = 1; digits < 3 && i < len && isDigit(static_cast<unsigned char>(s[i])); digits++) {
                    value = value * 10 + unsigned(s[i++] - '0');
                }
                // Values above 255 are cut to their low byte: "\300" gives 300 & 0xFF = 44, where
                // readQuoted raises an error.
                put(value & 0xFF);
            } else {
                put(e);
            }
        }
    }
    return out;
}
