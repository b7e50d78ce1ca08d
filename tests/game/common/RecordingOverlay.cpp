/*
 * Turns each request to the particle overlay into one line of text and keeps the names of the
 * effects now running. Tests compare the lines in order, so their wording is part of what the
 * tests rely on. Only a reset adds a running name and only a stop removes one; a question about
 * running effects leaves no line.
 */
#include "tests/game/common/RecordingOverlay.h"

#include <sstream>

void TRecordingOverlay::SetFxPoint(int32_t x, int32_t y)
{
    calls.push_back("point " + std::to_string(x) + "," + std::to_string(y));
}

void TRecordingOverlay::SelectFx(const TString& name) { calls.push_back(std::string("select ") + name.CStr()); }

void TRecordingOverlay::SetFxSource(int32_t x, int32_t y, const TString& name)
{
    calls.push_back("source " + std::to_string(x) + "," + std::to_string(y) + " " + name.CStr());
}

void TRecordingOverlay::ResetFx(const TString& name, bool clearNext, bool drawnByOwner)
{
    calls.push_back(std::string("reset ") + name.CStr() + " " + std::to_string(clearNext) + " " +
                    std::to_string(drawnByOwner));
    running.insert(name.CStr());
}

void TRecordingOverlay::SetFxTarget(const TString& name, float radiusX, float radiusY)
{
    // A stream writes 7.5 as "7.5", where std::to_string would write "7.500000".
    std::ostringstream line;
    line << "target " << name.CStr() << " " << radiusX << "," << radiusY;
    calls.push_back(line.str());
}

void TRecordingOverlay::StopFx(const TString& name)
{
    calls.push_back(std::string("stop ") + name.CStr());
    // Erasing by position removes one entry, so an effect reset twice needs two stops.
    if (auto found = running.find(name.CStr()); found != running.end())
        running.erase(found);
}

bool TRecordingOverlay::IsFxRunning(const TString& name)
{
    // An empty name asks whether any effect is running.
    return name.Length() == 0 ? !running.empty() : running.count(name.CStr()) > 0;
}

void TRecordingOverlay::DoAnim(const TVec2& point)
{
    std::ostringstream line;
    line << "flash " << point.x << "," << point.y;
    calls.push_back(line.str());
}
