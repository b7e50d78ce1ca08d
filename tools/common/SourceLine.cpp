/*
 * Turns text sources into lists of TSourceLine and gives checked access to each line's words and
 * options. ReadSourceFile loads a file and passes it to ParseSourceText, which cuts each row with
 * SplitWords and sorts the pieces into words and options. The getters then look up and convert
 * values, printing the file and line through Fail when a value is missing or malformed. Fail
 * returns false, so it can end a return expression after ||.
 */
#include "tools/common/SourceLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

bool TSourceLine::Fail(const std::string& message) const
{
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), number, message.c_str());
    return false;
}

bool TSourceLine::Number(const std::string& key, double fallback, double& value) const
{
    auto found = options.find(key);
    if (found == options.end()) {
        value = fallback;
        return true;
    }
    return ParseNumber(found->second, value) || Fail("\"" + key + "\" needs a number, not \"" + found->second + "\"");
}

bool TSourceLine::RequiredNumber(const std::string& key, double& value) const
{
    return HasOption(key) ? Number(key, 0, value) : Fail("missing \"" + key + "=\"");
}

bool TSourceLine::WordNumber(size_t index, double& value) const
{
    // words[0] exists on lines from ParseSourceText, which drops lines without words. The message
    // counts from 1, so index 1 is "word 2".
    if (index >= words.size())
        return Fail("missing word " + std::to_string(index + 1) + " after \"" + words[0] + "\"");
    return ParseNumber(words[index], value) || Fail("\"" + words[index] + "\" is no number");
}

bool TSourceLine::Colour(const std::string& key, const float (&fallback)[3], float (&colour)[3]) const
{
    auto found = options.find(key);
    if (found == options.end()) {
        for (int i = 0; i < 3; ++i)
            colour[i] = fallback[i];
        return true;
    }
    return ParseColour(found->second, colour) || Fail("\"" + key + "\" needs a colour #rrggbb");
}

TSourceLine TSourceLine::WithFlags(const std::vector<std::string>& flags) const
{
    TSourceLine line = *this;
    // The first word is never taken as a flag. A flag's option gets an empty value, replacing one
    // written as "flag=value" on the same line.
    line.words.resize(1);
    for (size_t i = 1; i < words.size(); ++i) {
        if (std::find(flags.begin(), flags.end(), words[i]) != flags.end())
            line.options[words[i]] = "";
        else
            line.words.push_back(words[i]);
    }
    return line;
}

bool TSourceLine::OnlyOptions(const std::vector<std::string>& known) const
{
    for (const auto& [key, value] : options) {
        bool isKnown = false;
        for (const std::string& name : known)
            isKnown = isKnown || name == key;
        if (!isKnown)
            return Fail("unknown option \"" + key + "\"");
    }
    return true;
}

bool ParseNumber(const std::string& text, double& value)
{
    // strtod stops at once on an empty text, which would pass the end test below as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text has to be used up, so "12px" fails, but value already holds 12 by then.
    return *end == '\0';
}

bool ParseColour(const std::string& text, float (&colour)[3])
{
    if (text.size() != 7 || text[0] != '#')
        return false;
    for (int i = 0; i < 3; ++i) {
        const std::string pair = text.substr(size_t(1 + 2 * i), 2);
        char* end = nullptr;
        const long channel = std::strtol(pair.c_str(), &end, 16);
        // strtol would accept a sign or a leading blank, as in "+5", so those are refused by hand.
        // "#a08050" gives 160, 128 and 80, or about 0.63, 0.50 and 0.31.
        if (*end != '\0' || pair.find_first_of("+- ") != std::string::npos)
            return false;
        colour[i] = float(channel) / 255.0f;
    }
    return true;
}

namespace {

// The words of one line; false on an unclosed quote.
bool SplitWords(const std::string& text, std::vector<std::string>& words, std::vector<bool>& quotedBeforeEquals)
{
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r'))
            ++at;
        // A comment is a '#' opening the line or standing alone before
        // text, so that colours such as "#a08050" stay words.
        const bool lineStart = words.empty();
        // The first test also covers `at` having reached the end, so text[at + 1] is not read past
        // it.
        const bool alone = at + 1 >= text.size() || text[at + 1] == ' ' || text[at + 1] == '\t';
        if (at >= text.size() || (text[at] == '#' && (lineStart || alone)))
            return true;
        std::string word;
        bool quoteSeen = false, quoteBeforeEquals = false;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\r') {
            if (text[at] == '"') {
                // Only a quote before any '=' counts: "a=b" in quotes stays a plain word, while
                // key="a b" is still an option.
                if (!quoteSeen && word.find('=') == std::string::npos)
                    quoteBeforeEquals = true;
                quoteSeen = true;
                const size_t close = text.find('"', at + 1);
                if (close == std::string::npos)
                    return false;
                word += text.substr(at + 1, close - at - 1);
                at = close + 1;
            } else {
                word += text[at++];
            }
        }
        words.push_back(word);
        quotedBeforeEquals.push_back(quoteBeforeEquals);
    }
    return true;
}

}  // namespace

bool ParseSourceText(const std::string& file, const std::string& text, std::vector<TSourceLine>& lines)
{
    std::istringstream stream(text);
    std::string row;
    int number = 0;
    while (std::getline(stream, row)) {
        TSourceLine line;
        line.file = file;
        // Dropped lines are counted too, so the numbers match the file.
        line.number = ++number;
        std::vector<std::string> words;
        std::vector<bool> quoted;
        if (!SplitWords(row, words, quoted))
            return line.Fail("unclosed quote");
        // The first '=' splits, so path=a=b has the value "a=b"; a word starting with '=' stays a
        // word, and a repeated key keeps its last value.
        for (size_t i = 0; i < words.size(); ++i) {
            const size_t equals = words[i].find('=');
            if (equals != std::string::npos && equals > 0 && !quoted[i])
                line.options[words[i].substr(0, equals)] = words[i].substr(equals + 1);
            else
                line.words.push_back(words[i]);
        }
        if (line.words.empty() && !line.options.empty())
            return line.Fail("options without a word before them");
        if (!line.words.empty())
            lines.push_back(std::move(line));
    }
    return true;
}

bool ReadSourceFile(const std::string& file, std::vector<TSourceLine>& lines)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        return false;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseSourceText(file, text.str(), lines);
}
