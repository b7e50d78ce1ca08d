#pragma once

#include <cstddef>
#include <list>
#include <vector>

class TTask;

// Runs its tasks once per pass and owns them. Tasks added during a pass are
// reached in that same pass; removals and deletions asked for during a pass
// wait until it has ended, so a task may safely touch the list from Run.
class TTaskList {
public:
    TTaskList() = default;
    ~TTaskList();
    TTaskList(const TTaskList&) = delete;
    TTaskList& operator=(const TTaskList&) = delete;

    void PushBack(TTask* task);

    // Hands the task back to the caller without deleting it; false when the
    // task is not in the list.
    bool Remove(TTask* task);

    // Deletes every task (after the pass when called from inside one).
    void Clear();

    void Run(int kind);

    bool IsRunning() const { return mRunning; }
    bool IsEmpty() const { return mTasks.empty(); }
    size_t Size() const { return mTasks.size(); }

private:
    static bool Contains(const std::vector<TTask*>& list, const TTask* task);
    static void AddOnce(std::vector<TTask*>& list, TTask* task);
    static void Forget(std::vector<TTask*>& list, const TTask* task);

    bool mRunning = false;
    std::list<TTask*> mTasks;
    std::vector<TTask*> mToRemove;
    std::vector<TTask*> mToDelete;
};
