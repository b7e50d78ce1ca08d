/*
 * Answers that a task is ready, whatever argument it gets.
 */
#include "core/Task.h"

bool TTask::IsReady(int)
{
    return true;
}
