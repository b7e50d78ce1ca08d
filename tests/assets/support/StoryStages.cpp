#include "tests/assets/support/StoryStages.h"

namespace {

using TKeys = std::vector<std::pair<std::string, std::string>>;

TKeys operator+(TKeys keys, const TKeys& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

const TKeys kStoryKeys = {{"StartingLetter", "1"}, {"StartingLetterClose", "1"}, {"CH01MapsFirstOpen", "1"}};
const TKeys kLetterKeys =
    kStoryKeys + TKeys{{"ProfHauseOpened", "1"}, {"ProfPuzzleFinished", "1"}, {"ProfHauseLetterShowed", "1"}};
const TKeys kSafeKeys = kLetterKeys + TKeys{{"ProfSafeOpened", "1"}, {"ProfSafeFinished", "1"}};
const TKeys kHouseKeys = kSafeKeys + TKeys{{"ProfBagFound", "1"},
                                           {"ProfBagOpened", "1"},
                                           {"ProfBagFinished", "1"},
                                           {"MuseumScaleInfoPicked", "1"},
                                           {"ProfHauseFinished", "1"}};

}  // namespace

const TPreparedGame kTheStoryRead = {"Homecomer", 30001, kStoryKeys};

const TPreparedGame kTheLetterPieced = {
    "Scribe",
    10001,
    kLetterKeys,
    {Carried("profsafecetli", "misc/gui_item_cetli", "misc/gui_item_cetli", "prof_cetli")}};

const TPreparedGame kTheSafeDone = {"Safecracker", 10001, kSafeKeys};

const TPreparedGame kTheHouseDone = {"Curator",
                                     30001,
                                     kSafeKeys + TKeys{{"ProfBagFound", "1"},
                                                       {"ProfBagOpened", "1"},
                                                       {"ProfBagFinished", "1"},
                                                       {"MuseumScaleInfoPicked", "1"},
                                                       {"ProfHauseFinished", "1"}},
                                     {Carried("key", "profhause/key", "key", "moveInventory"),
                                      Carried("keyring", "profhause/keyring", "profhause/keyring", "moveInventory")}};

const TPreparedGame kTheBackRoomsDone = {"Curator",
                                         10004,
                                         kHouseKeys + TKeys{{"MuseumBackFinished", "1"},
                                                            {"MuseumBackReceptionOpened", "1"},
                                                            {"MuseumPuzzleOpened", "1"},
                                                            {"MMPuzleIsFinished", "1"},
                                                            {"MuseumBackReceptionFinished", "1"},
                                                            {"IxtlacoyaOpened", "1"},
                                                            {"IxtlacoyaPushBackFinished", "1"}},
                                         {Carried("key", "profhause/key", "key", "moveInventory")}};
