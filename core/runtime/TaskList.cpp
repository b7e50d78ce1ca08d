/*
 * Runs a list of owned tasks in passes and deletes those that finish. While a pass runs, Remove
 * and Clear only queue tasks in mToRemove and mToDelete, so the iterator in Run stays valid; Run
 * carries the queues out once its loop ends. Outside a pass both act at once.
 */
#include "core/runtime/TaskList.h"

#include <algorithm>

#include "core/runtime/Task.h"

TTaskList::~TTaskList()
{
    // With the flag down Clear deletes at once instead of queuing for the end of a pass.
    mRunning = false;
    Clear();
}

bool TTaskList::Contains(const std::vector<TTask*>& list, const TTask* task)
{
    return std::find(list.begin(), list.end(), task) != list.end();
}

void TTaskList::AddOnce(std::vector<TTask*>& list, TTask* task)
{
    if (!Contains(list, task))
        list.push_back(task);
}

void TTaskList::Forget(std::vector<TTask*>& list, const TTask* task)
{
    list.erase(std::remove(list.begin(), list.end(), task), list.end());
}

void TTaskList::PushBack(TTask* task)
{
    if (task)
        mTasks.push_back(task);
}

bool TTaskList::Remove(TTask* task)
{
    auto it = std::find(mTasks.begin(), mTasks.end(), task);
    if (it == mTasks.end())
        return false;
    if (mRunning) {
        AddOnce(mToRemove, task);
        return true;
    }
    mTasks.erase(it);
    return true;
}

void TTaskList::Clear()
{
    if (mRunning) {
        for (TTask* task : mTasks) {
            AddOnce(mToRemove, task);
            AddOnce(mToDelete, task);
        }
        return;
    }
    // A task waiting for removal was handed back to its caller; it is deleted
    // only when it also waits for deletion.
    std::list<TTask*> tasks;
    // Swapped out first, so a task's destructor that calls back finds the list and queues empty.
    tasks.swap(mTasks);
    std::vector<TTask*> toRemove;
    toRemove.swap(mToRemove);
    std::vector<TTask*> toDelete;
    toDelete.swap(mToDelete);
    for (TTask* task : tasks)
        if (!Contains(toRemove, task) && !Contains(toDelete, task))
            delete task;
    for (TTask* task : toDelete)
        delete task;
}

void TTaskList::Run(int kind)
{
    mRunning = true;
    for (auto it = mTasks.begin(); it != mTasks.end();) {
        TTask* task = *it;
        // A task queued for removal is skipped, and an unready one stays for a later pass.
        if (Contains(mToRemove, task) || !task->IsReady(kind) || task->Run()) {
            // The next entry is taken only now, so a task appended by this
            // one is still reached in this pass.
            ++it;
            continue;
        }
        it = mTasks.erase(it);
        // Taken out of both queues before it dies, or the sweep after the loop would delete it
        // twice.
        Forget(mToDelete, task);
        Forget(mToRemove, task);
        delete task;
    }
    // Lowered before the sweep, or Remove would queue the tasks again instead of erasing them.
    mRunning = false;

    std::vector<TTask*> toRemove;
    toRemove.swap(mToRemove);
    for (TTask* task : toRemove)
        Remove(task);
    std::vector<TTask*> toDelete;
    toDelete.swap(mToDelete);
    for (TTask* task : toDelete)
        delete task;
}
