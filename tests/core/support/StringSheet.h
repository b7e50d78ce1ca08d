#pragma once
// A string table file ("strings.xml") of the labels' texts, in order, as the
// spreadsheet program saves it: what the game, its settings and the content
// checker read.

#include <string>
#include <utility>
#include <vector>

std::string StringSheet(const std::vector<std::pair<std::string, std::string>>& rows);
