/*
 * Checks how a task list runs its tasks and who deletes them, including changes made to the list
 * by a task that is running. Scripted tasks write each run and each deletion into a journal, and
 * the tests compare its two lists with the expected order. A task whose Run gives true stays for
 * the next pass; one that gives false is deleted by the list.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/Task.h"
#include "core/runtime/TaskList.h"

namespace {

// Records its runs and deletion in a shared journal; its behaviour in Run is
// a test-supplied function.
struct Journal {
    std::vector<std::string> runs;
    std::vector<std::string> deleted;
};

// The destructor writes to the journal, so the journal must outlive the task. The tests declare it
// before the list for that reason, since locals are destroyed in reverse order.
class ScriptedTask : public TTask {
public:
    ScriptedTask(Journal& journal, std::string name, std::function<bool()> body = {})
        : mJournal(journal), mName(std::move(name)), mBody(std::move(body))
    {}
    ~ScriptedTask() override { mJournal.deleted.push_back(mName); }

    bool Run() override
    {
        mJournal.runs.push_back(mName);
        // Without a body the task stays in the list for good.
        return mBody ? mBody() : true;
    }

private:
    Journal& mJournal;
    std::string mName;
    std::function<bool()> mBody;
};

using Names = std::vector<std::string>;

TEST(TaskList, RunsInOrderAndDeletesFinishedTasks)
{
    Journal journal;
    TTaskList list;
    int runsOfB = 0;
    list.PushBack(new ScriptedTask(journal, "a"));
    // The first run compares 1 < 2 and stays, the second 2 < 2 and finishes.
    list.PushBack(new ScriptedTask(journal, "b", [&] { return ++runsOfB < 2; }));
    list.PushBack(new ScriptedTask(journal, "c", [] { return false; }));

    list.Run(0);
    EXPECT_EQ(journal.runs, (Names{"a", "b", "c"}));
    EXPECT_EQ(journal.deleted, (Names{"c"}));

    list.Run(0);
    EXPECT_EQ(journal.runs, (Names{"a", "b", "c", "a", "b"}));
    EXPECT_EQ(journal.deleted, (Names{"c", "b"}));
    EXPECT_EQ(list.Size(), 1u);
}

TEST(TaskList, TaskAddedDuringPassRunsInSamePass)
{
    Journal journal;
    TTaskList list;
    bool added = false;
    list.PushBack(new ScriptedTask(journal, "last", [&] {
        if (!added) {
            added = true;
            list.PushBack(new ScriptedTask(journal, "new", [] { return false; }));
        }
        return true;
    }));
    list.Run(0);
    EXPECT_EQ(journal.runs, (Names{"last", "new"}));
    EXPECT_EQ(journal.deleted, (Names{"new"}));
}

TEST(TaskList, TaskRemovingItselfIsHandedBackNotDeleted)
{
    Journal journal;
    TTaskList list;
    TTask* self = nullptr;
    // The body captures the variable self by reference, so it sees the pointer assigned here once
    // it runs.
    self = new ScriptedTask(journal, "self", [&] {
        EXPECT_TRUE(list.Remove(self));
        return true;
    });
    list.PushBack(self);
    list.PushBack(new ScriptedTask(journal, "other"));

    list.Run(0);
    list.Run(0);
    EXPECT_EQ(journal.runs, (Names{"self", "other", "other"}));
    EXPECT_TRUE(journal.deleted.empty());
    // Its own Remove took the task off the list and gave it back to the test, so a second Remove
    // finds nothing and the test has to delete it.
    EXPECT_FALSE(list.Remove(self));
    delete self;
}

TEST(TaskList, RemovedLaterTaskIsSkippedForRestOfPass)
{
    Journal journal;
    TTaskList list;
    auto* victim = new ScriptedTask(journal, "victim");
    // Remove gives true, so the negation ends the remover in this pass as well and the list is
    // left empty.
    list.PushBack(new ScriptedTask(journal, "remover", [&] { return !list.Remove(victim); }));
    list.PushBack(victim);
    list.Run(0);
    EXPECT_EQ(journal.runs, (Names{"remover"}));
    EXPECT_EQ(journal.deleted, (Names{"remover"}));
    EXPECT_TRUE(list.IsEmpty());
    delete victim;
}

TEST(TaskList, ClearDuringPassDeletesEveryTaskOnceAfterwards)
{
    Journal journal;
    TTaskList list;
    list.PushBack(new ScriptedTask(journal, "a"));
    list.PushBack(new ScriptedTask(journal, "clearer", [&] {
        list.Clear();
        list.Clear();
        return false;  // finishes in the pass in which it was cleared
    }));
    list.PushBack(new ScriptedTask(journal, "c"));

    list.Run(0);
    EXPECT_EQ(journal.runs, (Names{"a", "clearer"}));
    // The clearer goes first because it finished; the others follow in list order. The second
    // Clear adds no second deletion.
    EXPECT_EQ(journal.deleted, (Names{"clearer", "a", "c"}));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TaskList, ClearAndDestructionDeleteAll)
{
    Journal journal;
    {
        TTaskList list;
        list.PushBack(new ScriptedTask(journal, "a"));
        list.Clear();
        EXPECT_EQ(journal.deleted, (Names{"a"}));
        // Left in the list on purpose: the end of the scope deletes it through the list's
        // destructor.
        list.PushBack(new ScriptedTask(journal, "b"));
    }
    EXPECT_EQ(journal.deleted, (Names{"a", "b"}));
}

TEST(TaskList, RemoveOfUnknownTaskFails)
{
    Journal journal;
    TTaskList list;
    ScriptedTask stranger(journal, "stranger");
    EXPECT_FALSE(list.Remove(&stranger));
    // The failed Remove is negated to true, so "a" stays, and the journal shows no deletion when
    // it is checked.
    list.PushBack(new ScriptedTask(journal, "a", [&] { return !list.Remove(&stranger); }));
    list.Run(0);
    EXPECT_EQ(journal.deleted, Names{});
}

}  // namespace
