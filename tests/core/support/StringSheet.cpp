/*
 * Builds the sheet as plain text, one row of two cells per pair. Labels and values go in as they
 * are, so they must already be valid XML text.
 */
#include "tests/core/support/StringSheet.h"

std::string StringSheet(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Workbook><Worksheet ss:Name=\"Strings\"><Table>\n";
    for (const auto& [label, value] : rows) {
        text += "<Row><Cell><Data ss:Type=\"String\">" + label + "</Data></Cell>";
        text += "<Cell><Data ss:Type=\"String\">" + value + "</Data></Cell></Row>\n";
    }
    return text + "</Table></Worksheet></Workbook>\n";
}
