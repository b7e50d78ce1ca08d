// The string library: byte-string functions, patterns and formatting. The
// library table is also the type table of strings, so strings have methods.
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "lua/lauxlib.h"
#include "lua/llex.h"
#include "lua/lualib.h"

// Text bytes go through this type before being classified or compared, because plain char may be
// signed and a byte such as 200 would turn negative.
typedef unsigned char uchar;

// Character classes of the "C" locale, independent of any locale setting.
static bool isdigitc(int c) { return c >= '0' && c <= '9'; }
static bool islowerc(int c) { return c >= 'a' && c <= 'z'; }
static bool isupperc(int c) { return c >= 'A' && c <= 'Z'; }
static bool isalphac(int c) { return islowerc(c) || isupperc(c); }
static bool isalnumc(int c) { return isalphac(c) || isdigitc(c); }
// The range from tab to carriage return covers codes 9 to 13, so newline, vertical tab and form
// feed count as space.
static bool isspacec(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static bool iscntrlc(int c) { return c < 32 || c == 127; }
// Bytes from 128 up are neither printable nor control characters here, so they match none of the
// positive letter, digit, space or punctuation classes.
static bool isprintc(int c) { return c >= 32 && c < 127; }
static bool ispunctc(int c) { return isprintc(c) && c != ' ' && !isalnumc(c); }
static bool isxdigitc(int c) { return isdigitc(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
static int tolowerc(int c) { return isupperc(c) ? c + ('a' - 'A') : c; }
static int toupperc(int c) { return islowerc(c) ? c - ('a' - 'A') : c; }

// Turns a position counted from the end into one counted from 1. With length 5, -1 gives 5 and -5
// gives 1, while -6 lies before the start and gives 0. Positive positions pass through even beyond
// the end, so callers must clip them.
static ptrdiff_t posrelat(ptrdiff_t pos, size_t len)
{
    if (pos >= 0)
        return pos;
    if ((size_t)-pos > len)
        return 0;
    return (ptrdiff_t)len + pos + 1;
}

// ---- simple functions ------------------------------------------------------------

static int str_len(lua_State* L)
{
    size_t l;
    luaL_checklstring(L, 1, &l);
    lua_pushnumber(L, (lua_Number)(uint32_t)l);
    return 1;
}

static int str_sub(lua_State* L)
{
    size_t l;
    const char* s = luaL_checklstring(L, 1, &l);
    ptrdiff_t start = posrelat(luaL_checklong(L, 2), l);
    ptrdiff_t end = posrelat(luaL_optlong(L, 3, -1), l);
    // Both ends are clipped to the string, and a start past the end gives the empty string. For
    // "hello" with -3 and no third argument, the positions become 3 and 5, giving "llo".
    if (start < 1)
        start = 1;
    if (end > (ptrdiff_t)l)
        end = (ptrdiff_t)l;
    if (start <= end)
        lua_pushlstring(L, s + start - 1, end - start + 1);
    else
        lua_pushliteral(L, "");
    return 1;
}

static int mapcase(lua_State* L, int (*f)(int))
{
    size_t l;
    luaL_Buffer b;
    const char* s = luaL_checklstring(L, 1, &l);
    luaL_buffinit(L, &b);
    for (size_t i = 0; i < l; i++)
        luaL_putchar(&b, f((uchar)s[i]));
    luaL_pushresult(&b);
    return 1;
}

static int str_lower(lua_State* L) { return mapcase(L, tolowerc); }
static int str_upper(lua_State* L) { return mapcase(L, toupperc); }

static int str_rep(lua_State* L)
{
    size_t l;
    luaL_Buffer b;
    const char* s = luaL_checklstring(L, 1, &l);
    int n = luaL_checkint(L, 2);
    luaL_buffinit(L, &b);
    // Repeating an empty string would spin n times and add nothing, so the loop is skipped. A zero
    // or negative count also gives the empty string.
    if (l > 0)
        for (; n > 0; n--)
            luaL_addlstring(&b, s, l);
    luaL_pushresult(&b);
    return 1;
}

static int str_byte(lua_State* L)
{
    size_t l;
    const char* s = luaL_checklstring(L, 1, &l);
    ptrdiff_t pos = posrelat(luaL_optlong(L, 2, 1), l);
    // A position outside the string returns no value at all, not nil: for "abc" both 4 and -4 end
    // here.
    if (pos <= 0 || (size_t)pos > l)
        return 0;
    lua_pushnumber(L, (uchar)s[pos - 1]);
    return 1;
}

static int str_char(lua_State* L)
{
    // The argument count is taken before the buffer is used, since the buffer may push pieces of
    // its own on the stack.
    int n = lua_gettop(L);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (int i = 1; i <= n; i++) {
        int c = luaL_checkint(L, i);
        // The cast keeps the low 8 bits, so just 0 to 255 survive unchanged: 256 becomes 0 and -1
        // becomes 255, and both are refused.
        luaL_argcheck(L, (uchar)c == c, i, "invalid value");
        luaL_putchar(&b, (uchar)c);
    }
    luaL_pushresult(&b);
    return 1;
}

// Receives the binary chunk piece by piece from lua_dump. B is the buffer in str_dump's frame,
// which lives until the dump has ended.
static int dumpwriter(lua_State*, const void* b, size_t size, void* B)
{
    luaL_addlstring((luaL_Buffer*)B, (const char*)b, size);
    return 1;
}

static int str_dump(lua_State* L)
{
    luaL_Buffer b;
    luaL_checktype(L, 1, LUA_TFUNCTION);
    // lua_dump takes the function from the top of the stack, so extra arguments are dropped first.
    lua_settop(L, 1);
    luaL_buffinit(L, &b);
    if (!lua_dump(L, dumpwriter, &b))
        luaL_error(L, "unable to dump given function");
    luaL_pushresult(&b);
    return 1;
}

// ---- patterns ----------------------------------------------------------------------

#define MAXCAPTURES 32
#define MAXMATCHDEPTH 200
// Markers stored in a capture's len. They are negative so that they cannot be confused with a real
// length, which is 0 or more.
#define CAP_UNFINISHED (-1)
#define CAP_POSITION (-2)
#define L_ESC '%'
// A pattern with none of these characters is searched as plain text by str_find. A lone ')' is not
// listed, so it does not bring in the matcher.
static const char SPECIALS[] = "^$*+?.([%-";

namespace {

// Shared by the matching functions during one library call. Callers reset level before each
// starting position, while src_init stays at the start of the whole source, because position
// captures and '%f' look back to it.
struct MatchState {
    const char* src_init;
    const char* src_end;
    const char* p_end;
    lua_State* L;
    int level;  // captures open or closed so far
    int depth;  // nesting of the matcher, bounded to keep the C stack safe
    struct {
        const char* init;
        ptrdiff_t len;
    } capture[MAXCAPTURES];
};

}  // namespace

// Declared ahead because the repeat and capture helpers call it to match the rest of the pattern,
// and it calls them in turn.
static const char* do_match(MatchState* ms, const char* s, const char* p);

// The capture that the digit l refers to; it must be closed.
static int check_capture(MatchState* ms, int l)
{
    // Digit '1' names entry 0. '%0' therefore becomes -1 and is refused, as are captures that are
    // not opened yet or are still open.
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == CAP_UNFINISHED)
        return luaL_error(ms->L, "invalid capture index");
    return l;
}

static int capture_to_close(MatchState* ms)
{
    // Searching from the newest entry down pairs parentheses as they nest. In '((a)b)' the first
    // ')' closes entry 1 and the second closes entry 0. Position captures are passed over, as they
    // have no closing step.
    int level = ms->level;
    for (level--; level >= 0; level--)
        if (ms->capture[level].len == CAP_UNFINISHED)
            return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

// The end of the single-character class that starts at p.
static const char* classend(MatchState* ms, const char* p)
{
    // Returns the place where a repeat suffix would stand: two characters on for '%a', five for
    // '[a-z]', one for 'x'. The caller guarantees that p is before the pattern's end.
    switch (*p++) {
    case L_ESC:
        if (p >= ms->p_end)
            luaL_error(ms->L, "malformed pattern (ends with `%%')");
        return p + 1;
    case '[':
        if (p < ms->p_end && *p == '^')
            p++;
        do {  // the first character of a set may be a literal `]'
            if (p >= ms->p_end)
                luaL_error(ms->L, "malformed pattern (missing `]')");
            // An escaped character is skipped, so '%]' does not close the set. At the pattern's
            // end the loop condition goes round once more, so that the check above raises the
            // error.
            if (*(p++) == L_ESC && p < ms->p_end)
                p++;
        } while (p >= ms->p_end || *p != ']');
        return p + 1;
    default:
        return p;
    }
}

// A capital letter negates its class, so '%A' accepts '1'. Characters that name no class stand for
// themselves, which is how '%.' matches just a dot.
static bool match_class(int c, int cl)
{
    bool res;
    switch (tolowerc(cl)) {
    case 'a':
        res = isalphac(c);
        break;
    case 'c':
        res = iscntrlc(c);
        break;
    case 'd':
        res = isdigitc(c);
        break;
    case 'l':
        res = islowerc(c);
        break;
    case 'p':
        res = ispunctc(c);
        break;
    case 's':
        res = isspacec(c);
        break;
    case 'u':
        res = isupperc(c);
        break;
    case 'w':
        res = isalnumc(c);
        break;
    case 'x':
        res = isxdigitc(c);
        break;
    case 'z':
        res = c == 0;
        break;
    default:
        return cl == c;
    }
    return isupperc(cl) ? !res : res;
}

// p points at the `[' of a set, ec at its closing `]'.
static bool matchbracketclass(int c, const char* p, const char* ec)
{
    // The answer to give when a member is found. A leading '^' flips it, so that a hit means
    // failure and running out of members means success.
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        p++;
    }
    while (++p < ec) {
        if (*p == L_ESC) {
            p++;
            if (match_class(c, (uchar)*p))
                return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            // p now stands on the upper bound with the lower bound two back: 'm' (109) lies in
            // 'a-z' because 97 <= 109 <= 122. A '-' right before the closing bracket has no upper
            // bound and is compared as a plain character.
            p += 2;
            if ((uchar) * (p - 2) <= c && c <= (uchar)*p)
                return sig;
        } else if ((uchar)*p == c) {
            return sig;
        }
    }
    return !sig;
}

// c is a byte value from 0 to 255, and ep must come from classend for the same p, so that ep - 1
// is the closing bracket of a set.
static bool singlematch(int c, const char* p, const char* ep)
{
    switch (*p) {
    case '.':
        return true;
    case L_ESC:
        return match_class(c, (uchar) * (p + 1));
    case '[':
        return matchbracketclass(c, p, ep - 1);
    default:
        return (uchar)*p == c;
    }
}

// p points at the two delimiters after '%b'. For '%b()' on "(a(b)c)d" the count runs 1, 2, 1, 0,
// and the result points at the 'd'.
static const char* matchbalance(MatchState* ms, const char* s, const char* p)
{
    if (p + 1 >= ms->p_end)
        luaL_error(ms->L, "unbalanced pattern");
    if (s >= ms->src_end || *s != *p)
        return nullptr;
    int b = *p, e = *(p + 1), cont = 1;
    while (++s < ms->src_end) {
        // The closing delimiter is tested first, so with two equal delimiters the next occurrence
        // ends the match and does not nest.
        if (*s == e) {
            if (--cont == 0)
                return s + 1;
        } else if (*s == b) {
            cont++;
        }
    }
    return nullptr;
}

// Counts the longest run of the item, then gives characters back until the rest of the pattern,
// after the suffix at ep, matches. For 'a.*b' on "abcbd" the run is "bcbd"; giving back two
// characters lets 'b' match, so the whole match is "abcb".
static const char* max_expand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    ptrdiff_t i = 0;
    while (s + i < ms->src_end && singlematch((uchar)s[i], p, ep))
        i++;
    for (; i >= 0; i--) {  // try the longest run first
        const char* res = do_match(ms, s + i, ep + 1);
        if (res)
            return res;
    }
    return nullptr;
}

// The reverse of max_expand: the rest of the pattern is tried first, and one more character is
// taken only when that fails. 'a.-b' on "abcb" stops at "ab".
static const char* min_expand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    for (;;) {
        const char* res = do_match(ms, s, ep + 1);
        if (res)
            return res;
        if (s < ms->src_end && singlematch((uchar)*s, p, ep))
            s++;
        else
            return nullptr;
    }
}

// Records the capture, then matches the rest of the pattern from inside it. If the rest fails, the
// entry is dropped again, so the caller's next alternative finds the captures as they were.
static const char* start_capture(MatchState* ms, const char* s, const char* p, int what)
{
    if (ms->level >= MAXCAPTURES)
        luaL_error(ms->L, "too many captures");
    ms->capture[ms->level].init = s;
    ms->capture[ms->level].len = what;
    ms->level++;
    const char* res = do_match(ms, s, p);
    if (!res)
        ms->level--;
    return res;
}

// Reopens the capture when the rest fails, so that backtracking can close it elsewhere. For
// '(a*)ab' on "aab" it first closes with "aa", fails on 'ab', and then closes with "a".
static const char* end_capture(MatchState* ms, const char* s, const char* p)
{
    int l = capture_to_close(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = do_match(ms, s, p);
    if (!res)
        ms->capture[l].len = CAP_UNFINISHED;
    return res;
}

// A position capture has no text, so a back reference to it never matches.
static const char* match_capture(MatchState* ms, const char* s, int l)
{
    l = check_capture(ms, l);
    if (ms->capture[l].len == CAP_POSITION)
        return nullptr;
    // The remaining length is checked before the comparison, so memcmp does not read past the
    // source. '(a)%1' matches "aa" this way.
    size_t len = (size_t)ms->capture[l].len;
    if ((size_t)(ms->src_end - s) >= len && memcmp(ms->capture[l].init, s, len) == 0)
        return s + len;
    return nullptr;
}

namespace {
// Counts the do_match calls in progress. The destructor lowers the count on each return path, so
// sibling attempts do not add up; only nested ones approach the limit.
struct DepthGuard {
    MatchState* ms;
    explicit DepthGuard(MatchState* m) : ms(m)
    {
        if (++ms->depth > MAXMATCHDEPTH)
            luaL_error(ms->L, "pattern too complex");
    }
    ~DepthGuard() { ms->depth--; }
};
}  // namespace

// Returns the end of the match for the pattern from p at position s, or null. Plain items advance
// in the loop without recursion. Captures and repeats hand the rest of the pattern to a helper
// that calls back here, so a helper's result is already the final answer.
static const char* do_match(MatchState* ms, const char* s, const char* p)
{
    DepthGuard guard(ms);
    for (;;) {
        if (p >= ms->p_end)
            return s;
        switch (*p) {
        case '(':
            // '()' records the current position and takes no text; the rest of the pattern
            // continues after both parentheses.
            if (p + 1 < ms->p_end && *(p + 1) == ')')
                return start_capture(ms, s, p + 2, CAP_POSITION);
            return start_capture(ms, s, p + 1, CAP_UNFINISHED);
        case ')':
            return end_capture(ms, s, p + 1);
        case L_ESC:
            if (p + 1 < ms->p_end) {
                if (*(p + 1) == 'b') {
                    s = matchbalance(ms, s, p + 2);
                    if (!s)
                        return nullptr;
                    // Skips '%b' and its two delimiters; matchbalance has already raised an error
                    // if either was missing.
                    p += 4;
                    continue;
                }
                if (*(p + 1) == 'f') {
                    p += 2;
                    if (p >= ms->p_end || *p != '[')
                        luaL_error(ms->L, "missing `[' after `%%f' in pattern");
                    const char* ep = classend(ms, p);
                    // Positions outside the source count as a zero byte. '%f[%w]' can therefore
                    // match before a word at the very start, and '%f[%W]' at the very end. The
                    // test takes no text, so s stays where it is.
                    int previous = (s == ms->src_init) ? 0 : (uchar) * (s - 1);
                    int current = (s < ms->src_end) ? (uchar)*s : 0;
                    if (matchbracketclass(previous, p, ep - 1) || !matchbracketclass(current, p, ep - 1))
                        return nullptr;
                    p = ep;
                    continue;
                }
                if (isdigitc((uchar) * (p + 1))) {
                    s = match_capture(ms, s, (uchar) * (p + 1));
                    if (!s)
                        return nullptr;
                    p += 2;
                    continue;
                }
            }
            break;
        case '$':
            // '$' anchors only as the last character of the pattern; elsewhere it falls through
            // and is matched literally.
            if (p + 1 == ms->p_end)
                return (s == ms->src_end) ? s : nullptr;
            break;
        default:
            break;
        }
        const char* ep = classend(ms, p);
        // At the source's end m is false, yet the suffixes below are still examined, since '?',
        // '*' and '-' accept zero occurrences.
        bool m = s < ms->src_end && singlematch((uchar)*s, p, ep);
        if (ep < ms->p_end) {
            switch (*ep) {
            case '?': {
                // The item is tried as present first. If the rest then fails, the loop goes on
                // past the '?' with s unchanged, as if the item were absent.
                if (m) {
                    const char* res = do_match(ms, s + 1, ep + 1);
                    if (res)
                        return res;
                }
                p = ep + 1;
                continue;
            }
            case '*':
                return max_expand(ms, s, p, ep);
            case '+':
                // One occurrence is required and already tested by m; what follows behaves like
                // '*'.
                return m ? max_expand(ms, s + 1, p, ep) : nullptr;
            case '-':
                return min_expand(ms, s, p, ep);
            default:
                break;
            }
        }
        if (!m)
            return nullptr;
        s++;
        p = ep;
    }
}

static void push_onecapture(MatchState* ms, int i)
{
    ptrdiff_t l = ms->capture[i].len;
    // Reached when the pattern ended without the closing parenthesis, as in '(a'.
    if (l == CAP_UNFINISHED)
        luaL_error(ms->L, "unfinished capture");
    // Position captures give a number counted from 1: an offset of 2 is returned as 3.
    if (l == CAP_POSITION)
        lua_pushnumber(ms->L, (lua_Number)(ms->capture[i].init - ms->src_init + 1));
    else
        lua_pushlstring(ms->L, ms->capture[i].init, l);
}

// The captures of a match; without any, the whole match s..e when s is given.
static int push_captures(MatchState* ms, const char* s, const char* e)
{
    if (ms->level == 0 && s) {
        lua_pushlstring(ms->L, s, e - s);
        return 1;
    }
    // A pattern may hold up to MAXCAPTURES captures, so stack room is requested before they are
    // pushed.
    luaL_checkstack(ms->L, ms->level, "too many captures");
    for (int i = 0; i < ms->level; i++)
        push_onecapture(ms, i);
    return ms->level;
}

// The pattern is bounded by its end pointer and not by a zero byte, so it may contain zeros.
// Callers that skip a leading '^' move just their start pointer, which leaves p_end valid.
static void initmatch(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p_end)
{
    ms->L = L;
    ms->src_init = s;
    ms->src_end = s + ls;
    ms->p_end = p_end;
    ms->level = 0;
    ms->depth = 0;
}

static const char* lmemfind(const char* s1, size_t l1, const char* s2, size_t l2)
{
    if (l2 == 0)
        return s1;
    if (l2 > l1)
        return nullptr;
    // The last place where the whole text still fits. memchr jumps to candidates for the first
    // byte and memcmp checks the rest: looking for "ab" in "xaab" rejects offset 1 and finds
    // offset 2.
    const char* last = s1 + (l1 - l2);
    for (const char* p = s1; p <= last; p++) {
        p = (const char*)memchr(p, *s2, last - p + 1);
        if (!p)
            return nullptr;
        if (memcmp(p + 1, s2 + 1, l2 - 1) == 0)
            return p;
    }
    return nullptr;
}

static bool hasspecials(const char* p, size_t l)
{
    // strchr also finds the string's own terminator, so a zero byte in the pattern has to be
    // excluded explicitly.
    for (size_t i = 0; i < l; i++)
        if (strchr(SPECIALS, p[i]) && p[i] != '\0')
            return true;
    return false;
}

static int str_find(lua_State* L)
{
    size_t l1, l2;
    const char* s = luaL_checklstring(L, 1, &l1);
    const char* p = luaL_checklstring(L, 2, &l2);
    // The start becomes an offset from 0, clipped to the range 0 to l1. An offset of l1 is allowed
    // because an empty match can still succeed there.
    ptrdiff_t init = posrelat(luaL_optlong(L, 3, 1), l1) - 1;
    if (init < 0)
        init = 0;
    else if ((size_t)init > l1)
        init = (ptrdiff_t)l1;
    if (lua_toboolean(L, 4) || !hasspecials(p, l2)) {
        const char* s2 = lmemfind(s + init, l1 - init, p, l2);
        if (s2) {
            // Both returned positions count from 1 and are inclusive: "lo" in "hello" is at offset
            // 3, giving 4 and 5.
            lua_pushnumber(L, (lua_Number)(s2 - s + 1));
            lua_pushnumber(L, (lua_Number)(s2 - s + l2));
            return 2;
        }
    } else {
        MatchState ms;
        bool anchor = l2 > 0 && *p == '^';
        const char* p_end = p + l2;
        if (anchor)
            p++;
        const char* s1 = s + init;
        initmatch(&ms, L, s, l1, p_end);
        // The position just past the last character is tried too, so patterns that match nothing
        // can succeed there. An anchored pattern gets a single attempt.
        do {
            ms.level = 0;
            const char* e = do_match(&ms, s1, p);
            if (e) {
                lua_pushnumber(L, (lua_Number)(s1 - s + 1));
                lua_pushnumber(L, (lua_Number)(e - s));
                // The null start keeps push_captures from adding the whole match when there are no
                // captures; the 2 counts the positions pushed above.
                return push_captures(&ms, nullptr, nullptr) + 2;
            }
        } while (s1++ < ms.src_end && !anchor);
    }
    lua_pushnil(L);
    return 1;
}

// One step of the iteration. The upvalues hold the source, the pattern and the offset where the
// next search starts. A leading '^' is not treated as an anchor here and matches a literal caret.
static int gfind_aux(lua_State* L)
{
    MatchState ms;
    size_t ls, lp;
    const char* s = lua_tostring(L, lua_upvalueindex(1));
    ls = lua_strlen(L, lua_upvalueindex(1));
    const char* p = lua_tostring(L, lua_upvalueindex(2));
    lp = lua_strlen(L, lua_upvalueindex(2));
    initmatch(&ms, L, s, ls, p + lp);
    for (const char* src = s + (size_t)lua_tonumber(L, lua_upvalueindex(3)); src <= ms.src_end; src++) {
        ms.level = 0;
        const char* e = do_match(&ms, src, p);
        if (e) {
            // After an empty match at the source's end the stored offset is one past it. The next
            // call then skips the loop and returns no values, which ends a for loop.
            ptrdiff_t newstart = e - s;
            if (e == src)
                newstart++;  // an empty match moves on by one
            lua_pushnumber(L, (lua_Number)newstart);
            lua_replace(L, lua_upvalueindex(3));
            return push_captures(&ms, src, e);
        }
    }
    return 0;
}

static int gfind(lua_State* L)
{
    // Besides checking, this converts a number to a string in place, so the closure captures
    // strings. Cutting the stack to two values then leaves exactly the source, the pattern and the
    // starting offset 0 as upvalues.
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushnumber(L, 0);
    lua_pushcclosure(L, gfind_aux, 3);
    return 1;
}

// A `%' followed by a digit stands for that capture (there is none without
// captures in the pattern); followed by anything else, for that character.
// The string's terminating zero follows a final `%'.
static void add_s(MatchState* ms, luaL_Buffer* b)
{
    lua_State* L = ms->L;
    const char* news = lua_tostring(L, 3);
    size_t l = lua_strlen(L, 3);
    for (size_t i = 0; i < l; i++) {
        if (news[i] != L_ESC) {
            luaL_putchar(b, news[i]);
        } else if (!isdigitc((uchar)news[++i])) {
            luaL_putchar(b, news[i]);
        } else {
            // The capture is pushed and then moved into the buffer: with the capture "ab", the
            // replacement '<%1>' adds "<ab>".
            push_onecapture(ms, check_capture(ms, news[i]));
            luaL_addvalue(b);
        }
    }
}

static void add_value(MatchState* ms, luaL_Buffer* b, const char* s, const char* e)
{
    lua_State* L = ms->L;
    if (lua_isfunction(L, 3)) {
        lua_pushvalue(L, 3);
        // The function receives the captures, or the whole match if the pattern has none. A string
        // or number result replaces the match; with other results, such as nil, nothing is added
        // and the matched text disappears.
        int n = push_captures(ms, s, e);
        lua_call(L, n, 1);
        if (lua_isstring(L, -1))
            luaL_addvalue(b);  // a wide result is refused there
        else
            lua_pop(L, 1);
    } else {
        add_s(ms, b);
    }
}

static int str_gsub(lua_State* L)
{
    size_t srcl, lp;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    // The default is the largest possible number of matches: an empty pattern on "abc" matches at
    // 4 places, one more than the length.
    int max_s = luaL_optint(L, 4, (int)(srcl + 1));
    int t3 = lua_type(L, 3);
    luaL_argcheck(L, t3 == LUA_TSTRING || t3 == LUA_TNUMBER || t3 == LUA_TFUNCTION, 3, "string or function expected");
    // Converts the number in place, so add_s later finds a string at index 3.
    if (t3 == LUA_TNUMBER)
        lua_tostring(L, 3);
    const char* p_end = p + lp;
    bool anchor = lp > 0 && *p == '^';
    if (anchor)
        p++;
    MatchState ms;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    initmatch(&ms, L, src, srcl, p_end);
    int n = 0;
    while (n < max_s) {
        ms.level = 0;
        const char* e = do_match(&ms, src, p);
        if (e) {
            n++;
            add_value(&ms, &b, src, e);
        }
        // A match that took text moves src to its end. After a failure or an empty match one
        // character is copied, so the loop always progresses. Replacing the empty pattern in "abc"
        // with '-' gives "-a-b-c-" and a count of 4.
        if (e && e > src)
            src = e;
        else if (src < ms.src_end)
            luaL_putchar(&b, *src++);
        else
            break;
        if (anchor)
            break;
    }
    // Copies what was not searched because the limit was reached or the pattern was anchored.
    luaL_addlstring(&b, src, ms.src_end - src);
    luaL_pushresult(&b);
    lua_pushnumber(L, (lua_Number)n);
    return 2;
}

// ---- format ----------------------------------------------------------------------

#define MAX_FORMAT 20
static const char FLAGS[] = "-+ #0";

// Adds one directive formatted by the C library, up to its first zero byte
// (so `%c' of 0 adds nothing). Two width and two precision digits, and
// strings of under 100 bytes, keep every directive within the block.
static void addformatted(luaL_Buffer* b, const char* form, ...)
{
    // Among the longest results is '%.99f' of a negative number near 1e308: a sign, 309 digits, a
    // point and 99 decimals make 410 bytes.
    char buff[512];
    va_list ap;
    va_start(ap, form);
    int n = vsnprintf(buff, sizeof(buff), form, ap);
    va_end(ap);
    if (n > 0)
        luaL_addstring(b, buff);
}

static void addquoted(lua_State* L, luaL_Buffer* b, int arg)
{
    size_t l;
    const char* s = luaL_checklstring(L, arg, &l);
    luaL_putchar(b, '"');
    for (size_t i = 0; i < l; i++) {
        switch (s[i]) {
        case '"':
        case '\\':
        // A newline is written as a backslash followed by a real line break, not as the letter n.
        case '\n':
            luaL_putchar(b, '\\');
            luaL_putchar(b, s[i]);
            break;
        case '\0':
            // Three digits are written so that a digit following in the text is not read as part
            // of the escape.
            luaL_addlstring(b, "\\000", 4);
            break;
        default:
            luaL_putchar(b, s[i]);
            break;
        }
    }
    luaL_putchar(b, '"');
}

// A literal the script lexer reads back to the same string or wide string.
static void addliteral(lua_State* L, luaL_Buffer* b, int arg)
{
    bool wide = lua_type(L, arg) == LUA_TWSTRING;
    size_t l;
    const lua_WChar* w = nullptr;
    const char* s = nullptr;
    if (wide) {
        w = lua_towstring(L, arg);
        l = lua_strlen(L, arg);
        luaL_putchar(b, 'L');
    } else {
        s = luaL_checklstring(L, arg, &l);
    }
    luaL_putchar(b, '"');
    static const char kEscapes[] = "abtnvfr";  // for the characters 7 to 13
    for (size_t i = 0; i < l; i++) {
        unsigned c = wide ? w[i] : (uchar)s[i];
        // Newline, code 10, selects index 3 of the table and is written as '\n'.
        if (c >= 7 && c <= 13) {
            luaL_putchar(b, '\\');
            luaL_putchar(b, kEscapes[c - 7]);
        } else if (c == '"' || c == '\\') {
            luaL_putchar(b, '\\');
            luaL_putchar(b, (char)c);
        } else if (isprintc((int)c)) {
            luaL_putchar(b, (char)c);
        } else {
            // The digit count is fixed by the kind of string, four for wide and two for bytes:
            // byte 200 becomes '\xc8'.
            addformatted(b, wide ? "\\x%04x" : "\\x%02x", c);
        }
    }
    luaL_putchar(b, '"');
}

// Shifting picks the bytes, so the output order does not depend on the host: 0x0102 with n = 2
// adds 02, then 01.
static void addbytes(luaL_Buffer* b, uint64_t v, int n)
{
    for (int i = 0; i < n; i++)
        luaL_putchar(b, (char)((v >> (8 * i)) & 0xFF));
}

// The binary forms of %b: the number's bytes, little-endian.
static void addbinary(lua_State* L, luaL_Buffer* b, int arg, char form)
{
    switch (form) {
    case 'F': {
        double d = luaL_checknumber(L, arg);
        uint64_t v;
        // memcpy takes over the bit pattern unchanged; a cast would convert the value.
        memcpy(&v, &d, sizeof(v));
        addbytes(b, v, 8);
        break;
    }
    case 'f': {
        float f = (float)luaL_checknumber(L, arg);
        uint32_t v;
        memcpy(&v, &f, sizeof(v));
        addbytes(b, v, 4);
        break;
    }
    case 'd':
        addbytes(b, (uint64_t)luai_toint64(luaL_checknumber(L, arg)), 4);
        break;
    case 'w':
        // Just the low bytes are kept, so larger numbers wrap: 65537 is written as 01 00, and -1
        // as FF FF.
        addbytes(b, (uint32_t)luai_toint32(luaL_checknumber(L, arg)), 2);
        break;
    case 'b':
        addbytes(b, (uint32_t)luai_toint32(luaL_checknumber(L, arg)), 1);
        break;
    default:
        break;
    }
}

// Copies the directive up to and including its conversion letter into form and returns a pointer
// to that letter. '5.2f' becomes '%5.2f' with its terminator at index 5.
static const char* scanformat(lua_State* L, const char* strfrmt, char* form)
{
    const char* p = strfrmt;
    while (*p != '\0' && strchr(FLAGS, *p))
        p++;
    if (isdigitc((uchar)*p))
        p++;
    if (isdigitc((uchar)*p))
        p++;
    if (*p == '.') {
        p++;
        if (isdigitc((uchar)*p))
            p++;
        if (isdigitc((uchar)*p))
            p++;
    }
    // Width and precision were each read as at most two digits, so a digit here is a third one.
    if (isdigitc((uchar)*p))
        luaL_error(L, "invalid format (width or precision too long)");
    // form has MAX_FORMAT + 1 bytes, so index MAX_FORMAT is the last that can take the terminator.
    if (p - strfrmt + 2 > MAX_FORMAT)
        luaL_error(L, "invalid format (too long)");
    form[0] = '%';
    memcpy(form + 1, strfrmt, p - strfrmt + 1);
    form[p - strfrmt + 2] = '\0';
    return p;
}

// An argument past the caller's last one is missing, even though the
// buffer's pieces now sit at its index. Raises the error the conversion's
// check would give for no value; conversions that read nothing pass.
static void missingargument(lua_State* L, int arg, char conversion, char binaryform)
{
    const char* kind = nullptr;
    // The zero is handled first because strchr would find it as the terminator of the lists below.
    // The caller's switch then reports the invalid option.
    if (conversion == '\0')
        kind = nullptr;
    else if (strchr("cdiouxXeEfgG", conversion))
        kind = "number";
    else if (strchr("qQs", conversion))
        kind = "string";
    else if (conversion == 'B')
        kind = "boolean";
    else if (conversion == 'b' && binaryform != '\0' && strchr("Ffdwb", binaryform))
        kind = "number";
    if (kind)
        luaL_argerror(L, arg, lua_pushfstring(L, "%s expected, got no value", kind));
}

static int str_format(lua_State* L)
{
    // Taken before the buffer can push pieces, so that it still counts the caller's arguments.
    int top = lua_gettop(L);
    int arg = 1;
    size_t sfl;
    const char* strfrmt = luaL_checklstring(L, arg, &sfl);
    // The end comes from the length, so zero bytes in the format's plain text are copied like
    // other characters.
    const char* strfrmt_end = strfrmt + sfl;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    while (strfrmt < strfrmt_end) {
        if (*strfrmt != '%') {
            luaL_putchar(&b, *strfrmt++);
            continue;
        }
        if (*++strfrmt == '%') {
            luaL_putchar(&b, *strfrmt++);
            continue;
        }
        char form[MAX_FORMAT + 1];
        if (isdigitc((uchar)*strfrmt) && *(strfrmt + 1) == '$')
            return luaL_error(L, "obsolete option (d$) to `format'");
        arg++;
        strfrmt = scanformat(L, strfrmt, form);
        char conversion = *strfrmt;
        // For a '%' at the very end the conversion is the terminating zero, and the pointer must
        // not move past it.
        if (strfrmt < strfrmt_end)
            strfrmt++;
        char binaryform = '\0';
        if (conversion == 'b' && strfrmt < strfrmt_end)
            binaryform = *strfrmt++;
        if (arg > top)
            missingargument(L, arg, conversion, binaryform);
        switch (conversion) {
        case 'c':
        case 'd':
        case 'i':
            // A number must be converted to the exact C type the directive expects, since variable
            // arguments are not converted to match the format.
            addformatted(&b, form, (int)luai_toint32(luaL_checknumber(L, arg)));
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            addformatted(&b, form, (unsigned)luai_tolow32(luaL_checknumber(L, arg)));
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G':
            addformatted(&b, form, (double)luaL_checknumber(L, arg));
            break;
        case 'q':
            addquoted(L, &b, arg);
            break;
        case 'Q':
            addliteral(L, &b, arg);
            break;
        case 's': {
            size_t l;
            const char* s = luaL_checklstring(L, arg, &l);
            // Width has at most two digits, so a string of 100 bytes or more would not be padded
            // anyway. Adding it directly avoids the fixed block and also keeps zero bytes, at
            // which the other branch stops.
            if (!strchr(form, '.') && l >= 100) {
                lua_pushvalue(L, arg);  // too long to format: kept whole
                luaL_addvalue(&b);
            } else {
                addformatted(&b, form, s);
            }
            break;
        }
        case 'B': {
            // Nil is accepted and prints as false; other types are refused and not judged by truth
            // value.
            int t = lua_type(L, arg);
            if (t != LUA_TBOOLEAN && t != LUA_TNIL)
                luaL_typerror(L, arg, "boolean");
            luaL_addstring(&b, lua_toboolean(L, arg) ? "true" : "false");
            break;
        }
        case 'b':
            addbinary(L, &b, arg, binaryform);
            break;
        default:
            return luaL_error(L, "invalid option to `format'");
        }
    }
    luaL_pushresult(&b);
    return 1;
}

// ---- lualex ----------------------------------------------------------------------

static int str_lualex(lua_State* L)
{
    size_t l;
    const char* s = luaL_checklstring(L, 1, &l);
    // A nonzero second argument selects the wide form. The result is pushed with its length, so
    // zero bytes in it survive.
    bool wide = luaL_checknumber(L, 2) != 0;
    std::string out = luaX_unescape(s, l, wide);
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

static const luaL_reg strlib[] = {
    {"len", str_len}, {"sub", str_sub},   {"lower", str_lower},   {"upper", str_upper}, {"char", str_char},
    {"rep", str_rep}, {"byte", str_byte}, {"format", str_format}, {"dump", str_dump},   {"find", str_find},
    {"gfind", gfind}, {"gsub", str_gsub}, {"lualex", str_lualex}, {nullptr, nullptr},
};

int luaopen_string(lua_State* L)
{
    luaL_openlib(L, LUA_STRLIBNAME, strlib, 0);
    // Reads the library table back from the globals under its name and makes it the type table of
    // strings. This must come before the registry entry below, which copies whatever the type
    // table is at that moment.
    lua_pushliteral(L, LUA_STRLIBNAME);
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_settypetable(L, LUA_TSTRING);
    // the registry's name for the string type table follows it, whichever
    // library was opened first
    lua_pushliteral(L, "_string");
    lua_gettypetable(L, LUA_TSTRING);
    lua_rawset(L, LUA_REGISTRYINDEX);
    luaopen_pack(L);
    return 1;
}
