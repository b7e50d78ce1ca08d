/*
 * Pairs each captioned story with the progress key for the reader's place in it, and finds a key
 * by the story's name. The search walks the same table that is handed out, so a row added there
 * serves both.
 */
#include "game/shell/StoryCaptions.h"

#include "game/shell/ProgressKeys.h"

std::span<const TStoryCaption> StoryCaptions()
{
    // Static because the span returned only points at the rows, which must outlive the call.
    static const TStoryCaption stories[] = {
        // The opening of a new game
        {"story_letter", ProgressKey::StoryLetterCaption},
        {"story_museum", ProgressKey::StoryMuseumCaption},
        {"story_departure", ProgressKey::StoryDepartureCaption},
        // The dark room
        {"darkroomMovie1", ProgressKey::DarkRoomPlateCaption},
        {"darkroomMovie2", ProgressKey::DarkRoomPrintCaption},
        // The journeys
        {"move_europe", ProgressKey::VoyageEuropeCaption},
        {"move_south_america", ProgressKey::VoyageSouthAmericaCaption},
        // The great temple
        {"main_temple_door_open", ProgressKey::MainTempleDoorCaption},
        {"main_temple_finish", ProgressKey::MainTempleEndCaption},
    };
    return stories;
}

const char* StoryCaptionKey(const TString& story)
{
    for (const TStoryCaption& row : StoryCaptions())
        if (story == row.story)
            return row.key;
    return nullptr;
}
