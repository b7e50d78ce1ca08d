// The Ixtlacoya mini-game's saved texts as the game state hands them back:
// the reading never runs past a text, leaves every alpha finite and within
// [0, 1] (also through the fades that follow), and what our own writer makes
// of the result reads back to the same flags and the same text.
//
// Bytes: the first byte gives the entries a list (0 to 7), the rest the four
// texts in saving order, split at "\n".
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/scenes/museum/IxtlacoyaLists.h"

namespace {

IxtlacoyaLists Filled(int entries)
{
    IxtlacoyaLists::TTables tables;
    for (int i = 0; i < entries; ++i) {
        const TString name = TString::Format("item%d", i);
        tables.insertingItem.push_back(name);
        tables.selectingItem.push_back(name);
        tables.selectingItem.push_back(TString::Format("place%d", i));
        tables.compareItems.push_back(name);
        tables.compareItems.push_back(TString::Format("twin%d", i));
        tables.hiddingItem.push_back(name);
    }
    IxtlacoyaLists lists;
    lists.Build(tables);
    return lists;
}

void CheckValues(const IxtlacoyaLists& lists)
{
    for (auto list : IxtlacoyaLists::kLists)
        for (const auto& entry : lists.List(list))
            if (!std::isfinite(entry.value) || entry.value < 0.0f || entry.value > 1.0f)
                std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int entries = data[0] % 8;
    IxtlacoyaLists lists = Filled(entries);
    IxtlacoyaLists again = Filled(entries);
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (auto list : IxtlacoyaLists::kLists) {
        const size_t end = rest.find('\n');
        const std::string_view text = rest.substr(0, end);
        lists.RestoreText(list, TString(text.data(), int(text.size())));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        CheckValues(lists);
        const TString saved = lists.SaveText(list);
        if (!again.RestoreText(list, saved))
            std::abort();
        const auto& before = lists.List(list);
        const auto& after = again.List(list);
        for (size_t i = 0; i < before.size(); ++i)
            if (after[i].state != before[i].state || after[i].done != before[i].done)
                std::abort();
        if (again.SaveText(list) != saved)
            std::abort();
    }
    for (int tick = 0; tick < 12; ++tick) {
        lists.StepHideFade(0.1f);
        CheckValues(lists);
    }
    return 0;
}
