#pragma once
#include <cstddef>
#include <string>

// The words of a message box laid out to stay inside the screen: the window
// system's box neither wraps its text nor keeps to the screen, and a path may
// be longer than any line. Lines break between words and hold at most
// `columns` characters (UTF-8 sequences) each; a word longer than a line
// breaks after a "/" where one lies in the line's second half, else at the
// line's end. The text's own line breaks stay. Were there more than `lines`
// lines, the words longer than a line lose their middle to "..." first; what
// still does not fit is cut after the last line, which ends in "...".
std::string FitBoxText(const std::string& text, size_t columns, size_t lines);
