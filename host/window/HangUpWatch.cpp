/*
 * Counts the living watches under a mutex: the first installs a SIGHUP handler and the last puts
 * the earlier action back. The handler only sets a flag, which TakeHangUp clears for whichever
 * watch asks first.
 */
#include "host/window/HangUpWatch.h"

#include <signal.h>

#include <mutex>

namespace {

// Written inside a signal handler, hence the type; being a flag and not a count, it merges signals
// that arrive between two looks.
volatile sig_atomic_t gHangUps = 0;
std::mutex gLock;
int gWatches = 0;
bool gInstalled = false;
struct sigaction gBefore {};

void NoteHangUp(int) { gHangUps = 1; }

}  // namespace

THangUpWatch::THangUpWatch()
{
    std::lock_guard<std::mutex> hold(gLock);
    if (gWatches++ > 0)
        return;
    if (sigaction(SIGHUP, nullptr, &gBefore) != 0 || gBefore.sa_handler == SIG_IGN)
        return;
    struct sigaction note {};
    note.sa_handler = &NoteHangUp;
    sigemptyset(&note.sa_mask);
    note.sa_flags = SA_RESTART;
    gInstalled = sigaction(SIGHUP, &note, nullptr) == 0;
}

THangUpWatch::~THangUpWatch()
{
    std::lock_guard<std::mutex> hold(gLock);
    if (--gWatches > 0 || !gInstalled)
        return;
    gInstalled = false;
    // Whoever took SIGHUP over since keeps it.
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == &NoteHangUp)
        sigaction(SIGHUP, &gBefore, nullptr);
}

bool THangUpWatch::TakeHangUp()
{
    if (!gHangUps)
        return false;
    gHangUps = 0;
    return true;
}
