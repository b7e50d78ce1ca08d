#pragma once

// A piece of work that a task list runs again and again until it reports
// that it has finished.
class TTask {
public:
    virtual ~TTask() = default;

    // Kind 0 is the ordinary pass of the event pump, kind 1 the draw pass of
    // the window manager.
    virtual bool IsReady(int kind);

    // false means finished: the list then deletes the task.
    virtual bool Run() = 0;
};
