#pragma once
// SDL turns SIGINT and SIGTERM into a quit event, which the window system
// reports as a close, so that the game saves and ends; SIGHUP (the desktop
// ending the session, the terminal closing) would end the process at once,
// unsaved. While a watch lives, SIGHUP is noted instead, for the window
// system to report as SDL reports the others. Watches may overlap (tests
// make two window systems); a SIGHUP the user told the process to ignore
// (nohup) stays ignored.
class THangUpWatch {
public:
    THangUpWatch();
    ~THangUpWatch();
    THangUpWatch(const THangUpWatch&) = delete;
    THangUpWatch& operator=(const THangUpWatch&) = delete;

    // True once for each SIGHUP noted since the last look, by any watch.
    bool TakeHangUp();
};
