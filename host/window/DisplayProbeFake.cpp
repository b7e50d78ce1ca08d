/*
 * Answers from the preset fields and logs each call with its arguments first, so a test can check
 * the order; the device name goes into the log but does not change the answer.
 */
#include "host/window/DisplayProbeFake.h"

std::optional<IDisplayProbe::TDevice> TDisplayProbeFake::PrimaryDevice()
{
    calls.push_back("PrimaryDevice");
    return device;
}

std::optional<IDisplayProbe::TMode> TDisplayProbeFake::DesktopMode(const std::string& name)
{
    calls.push_back("DesktopMode " + name);
    return desktop;
}

IDisplayProbe::ETest TDisplayProbeFake::TestMode(const std::string& name, uint32_t width, uint32_t height)
{
    calls.push_back("TestMode " + name + " " + std::to_string(width) + "x" + std::to_string(height));
    return accepted.count({width, height}) ? ETest::Accepted : ETest::BadMode;
}
