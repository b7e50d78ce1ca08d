/*
 * Makes a task ready in a pass of either kind unless overridden.
 */
#include "core/runtime/Task.h"

bool TTask::IsReady(int) { return true; }
