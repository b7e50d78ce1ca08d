#pragma once
#include <string>
#include <vector>

// A command line as one text, the way Windows hands it to a program, and its
// arguments. Arguments are separated by blanks or tabs; a double quote starts
// or ends a stretch in which blanks belong to the argument; backslashes stand
// for themselves unless a double quote follows them: 2n backslashes and a
// quote are n backslashes and a quote that starts or ends a stretch, 2n + 1
// backslashes and a quote are n backslashes and a quote of the argument.
// Joining and splitting give back the same arguments, whatever they hold.

// An argument is quoted when it is empty or holds a blank, a tab or a double
// quote; an option with "=" in front of all of these has only its value
// quoted, as a Windows user writes it: -wd="/my games".
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// The arguments of the line, in order. A quote left open runs to the end.
std::vector<std::string> SplitCommandLine(const std::string& line);
