/*
 * Turns an argument list into one command line and back. Quoted writes the backslash escapes that
 * the loop in SplitCommandLine undoes, so a change to the rules on one side needs the same change
 * on the other.
 */
#include "host/system/CommandLine.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text inside quotes: a quote of its own, and the backslashes in front of
// a quote or of the closing one, are each led by a backslash.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows whether they need doubling: two
        // in front of a quote become five, two in front of a letter stay two.
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    // Trailing backslashes are doubled, or the closing quote would be read as part of the
    // argument.
    out.append(2 * backslashes, '\\');
    return out + '"';
}

}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (i > 0)
            line += ' ';
        const size_t special = argument.find_first_of(" \t\"");
        if (!argument.empty() && special == std::string::npos) {
            line += argument;
            continue;
        }
        const size_t equals = argument.find('=');
        // For -wd=/my games the "=" is at 3 and the blank at 7, so quoting starts at 4. Without
        // "=", find gives npos, which is never below special, and the whole argument is quoted.
        const size_t opening = equals < special ? equals + 1 : 0;
        line += argument.substr(0, opening) + Quoted(argument.substr(opening));
    }
    return line;
}

std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> arguments;
    size_t at = 0;
    while (true) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        if (at >= line.size())
            return arguments;
        std::string argument;
        bool quoted = false;
        while (at < line.size() && (quoted || !IsBlank(line[at]))) {
            size_t backslashes = 0;
            while (at < line.size() && line[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line[at] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1)
                    argument += '"';
                else
                    quoted = !quoted;
                ++at;
            } else {
                argument.append(backslashes, '\\');
                // After backslashes the next character is left to the loop condition, since it may
                // be a blank that ends the argument or lie past the end.
                if (backslashes == 0)
                    argument += line[at++];
            }
        }
        // Reached for a bare pair of quotes too, which gives an empty argument.
        arguments.push_back(argument);
    }
}
