#pragma once

#include <map>
#include <string>
#include <vector>

// One line of a text source (a scene, a rule list, a sound recipe): its
// words and "key=value" options, and where it came from, so that every
// complaint names the file and line.
struct TSourceLine {
    std::string file;
    int number = 0;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    // Prints "file:line: message" and returns false.
    bool Fail(const std::string& message) const;

    bool HasOption(const std::string& key) const { return options.count(key) != 0; }
    // The option's number, or the fallback when absent; false (with a message)
    // when it is present but no number.
    bool Number(const std::string& key, double fallback, double& value) const;
    bool RequiredNumber(const std::string& key, double& value) const;
    // The positional word as a number; false with a message otherwise.
    bool WordNumber(size_t index, double& value) const;
    // "#rrggbb" as 0..1 red, green and blue.
    bool Colour(const std::string& key, const float (&fallback)[3], float (&colour)[3]) const;
    // The line with each word after the first that names one of the flags
    // moved to the options (as "flip" in "clipart cat.svg x=1 y=2 flip").
    TSourceLine WithFlags(const std::vector<std::string>& flags) const;
    // Any option not among the known ones is a mistake worth stopping for.
    bool OnlyOptions(const std::vector<std::string>& known) const;
};

// Splits text into lines of words: blanks separate words, a '#' opening a
// line or followed by a blank begins a comment, double quotes keep blanks (and '#') inside a word, and a word
// holding '=' before any quote is an option. Blank and comment lines are
// dropped. False, with a message naming the line, for an unclosed quote.
bool ParseSourceText(const std::string& file, const std::string& text, std::vector<TSourceLine>& lines);
bool ReadSourceFile(const std::string& file, std::vector<TSourceLine>& lines);
bool ParseNumber(const std::string& text, double& value);
bool ParseColour(const std::string& text, float (&colour)[3]);
