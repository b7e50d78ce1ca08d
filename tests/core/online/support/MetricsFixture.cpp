/*
 * Drives a statistics handler through a session and reads back the file it wrote. StartSession
 * makes the handler and gives it its folders, Define and the tests send it values, and EndSession
 * shuts it down before deleting it. Lines and Records then read the whole file, so the records of
 * earlier sessions in the same test are included.
 */
#include "tests/core/online/support/MetricsFixture.h"

#include <cstdlib>
#include <ctime>

#include "tests/support/FileContents.h"

MetricsFixture::MetricsFixture()
{
    // The zone is set for the whole process, so local times come out the same on any machine.
    setenv("TZ", "UTC0", 1);
    tzset();
    host.Clock().SetWallTime(kWallTime);
}

void MetricsFixture::StartSession(bool postMetrics)
{
    if (postMetrics)
        handler = TPostMetricsHandler::Create(Services());
    else
        handler = TBrinkwatchHandler::Create(Services());
    Set("commondatadir", CommonFolder().c_str());
    Set("userdatadir", UserFolder().c_str());
}

void MetricsFixture::EndSession()
{
    handler->Shutdown();
    handler.reset();
}

void MetricsFixture::Define(const char* begin, const char* blockName,
                            const std::vector<std::pair<const char*, const char*>>& adds)
{
    Set(begin, blockName);
    for (const auto& [name, value] : adds)
        Set(name, value);
    Set("end-block", "");
}

std::vector<std::string> MetricsFixture::Lines()
{
    const std::string text = FileContents(MetricsPath());
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // After the last CR LF, start is the text's length; an unfinished last line leaves it short
    // and is not returned.
    EXPECT_EQ(start, text.size()) << "a line without CR LF";
    return lines;
}

std::vector<std::string> MetricsFixture::Records()
{
    std::vector<std::string> records;
    for (const std::string& line : Lines()) {
        size_t tagEnd = line.find(',');
        size_t cut = tagEnd;
        // In "DxInfo,1,2,3,x" the cut moves from the comma at 6 to those at 8, 10 and 12, leaving
        // "DxInfo,x". A line that ends with its third column leaves the tag alone.
        for (int column = 0; column < 3 && cut != std::string::npos; ++column)
            cut = line.find(',', cut + 1);
        records.push_back(line.substr(0, tagEnd) + (cut == std::string::npos ? "" : line.substr(cut)));
    }
    return records;
}
