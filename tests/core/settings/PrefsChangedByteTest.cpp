#include "core/settings/Prefs.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/support/PrefsFixture.h"
#include "tests/support/FileContents.h"

namespace {

// What a read of the changed file differs in from the file as written: ""
// when it costs at most one value of one record (the value missing, or
// changed where the changed byte left a value that still reads, with at
// most one key of chance beside it), every other record read whole in its
// place.
std::string CostOfTheChange(const TPrefsRecordList& written, const TPrefsRecordList& read)
{
    if (read.size() != written.size())
        return std::to_string(read.size()) + " records";
    int recordsChanged = 0;
    for (size_t r = 0; r < written.size(); ++r) {
        if (read[r] == written[r])
            continue;
        ++recordsChanged;
        int valuesLost = 0, keysAdded = 0;
        for (const auto& [key, value] : written[r]) {
            const auto found = read[r].find(key);
            valuesLost += found == read[r].end() || found->second != value ? 1 : 0;
        }
        for (const auto& [key, value] : read[r])
            keysAdded += written[r].count(key) ? 0 : 1;
        if (valuesLost > 1 || keysAdded > 1)
            return "record " + std::to_string(r) + ": " + std::to_string(valuesLost) + " values lost, " +
                   std::to_string(keysAdded) + " keys added";
    }
    return recordsChanged > 1 ? std::to_string(recordsChanged) + " records changed" : "";
}

// The players' file as the game writes it: the common record and four
// players with every setting the game keeps of them.
TEST_F(PrefsTest, EveryChangedByteOfAPlayersFileCostsAtMostOneValue)
{
    {
        TPrefs prefs(true);
        prefs.SetUserInt("fullscreen", 0, -1, false);
        const char* names[] = {"Ada", "Bo", "Cy", "Zed"};
        for (int player = 0; player < 4; ++player) {
            const TString name = names[player];
            prefs.SetUserString("name", name, player, false);
            prefs.SetUserString("SaveFileName", name + TString::Format("_%d", 1200 + 317 * player), player, false);
            prefs.SetUserInt("soundlevel", 550 + player, player, false);
            prefs.SetUserInt("musiclevel", 750 - player, player, false);
            prefs.SetUserInt("soundoff", player % 2, player, false);
            prefs.SetUserInt("helpoff", 0, player, false);
            prefs.SetUserInt("customcursor", 1, player, false);
            prefs.SetUserInt("currScreen", 10001 + player, player, false);
        }
        prefs.SetUserInt("curuser", 3, -1, true);
    }
    const std::string whole = FileContents(PrefsPath());
    auto read = [this](const std::string& bytes, TPrefsLists& lists) {
        return ReadPrefsChunks(cipher, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), lists);
    };
    TPrefsLists writtenLists;
    ASSERT_FALSE(read(whole, writtenLists).damaged);
    const TPrefsRecordList& written = writtenLists.at(kInstallKey);
    ASSERT_EQ(written.size(), 5u);

    int failures = 0;
    std::string bytes = whole;
    for (size_t at = 0; at < whole.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            if (char(value) == whole[at])
                continue;
            bytes[at] = char(value);
            TPrefsLists lists;
            const TPrefsChunkReadResult result = read(bytes, lists);
            // A changed install key leaves the records under it.
            const auto list =
                std::find_if(lists.begin(), lists.end(), [](const auto& l) { return l.second.size() > 1; });
            const std::string cost = !result.accepted || !result.damaged ? "read as whole or not taken"
                                     : list == lists.end()               ? "no records"
                                                                         : CostOfTheChange(written, list->second);
            if (!cost.empty() && ++failures <= 20)
                ADD_FAILURE() << "byte " << at << " of " << whole.size() << " set to " << value << ": " << cost;
        }
        bytes[at] = whole[at];
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
