/*
 * Connects the global portal handler, timer source and game state to this fixture's fakes before a
 * test, and disconnects them afterwards, since those pointers refer to members that die with the
 * fixture.
 */
#include "tests/core/online/support/PortalFixture.h"

void PortalFixture::SetUp()
{
    TMsnZylomHandler::ResetState();
    TMsnZylomHandler::SetHostLink(&link);
    SetDefaultTimerSource(&link);
    TGameState::SetVolumeControl(&volume);
    TGameState::AllowCreation(true);
    clock.SetTime(100000);
}

void PortalFixture::TearDown()
{
    // The state goes while volume, timer and link are still installed.
    TGameState::DestroyInstance();
    TGameState::AllowCreation(false);
    TGameState::SetVolumeControl(nullptr);
    SetDefaultTimerSource(nullptr);
    TMsnZylomHandler::SetHostLink(nullptr);
    TMsnZylomHandler::ResetState();
}

void PortalFixture::Create(bool msn, bool zylom, bool aol)
{
    if (msn)
        TMsnZylomHandler::CreateMsn();
    if (zylom)
        TMsnZylomHandler::CreateZylom();
    if (aol)
        TMsnZylomHandler::CreateAol();
    state = TGameState::GetInstance();
    ASSERT_NE(state, nullptr);
}

void PortalFixture::Deliver()
{
    THostFrame frame;
    // Empties the queue; frames with any other message number are dropped.
    while (host.Receive(frame))
        if (frame.message == 0x400)
            Code(int(frame.wParam));
}

std::vector<std::string> PortalFixture::TakeCommands()
{
    std::vector<std::string> commands = host.Commands();
    host.ClearRecords();
    return commands;
}
