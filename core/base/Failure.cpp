/*
 * Hands texts to TraceLog as "%s" arguments, so percent signs in them print literally; null prints
 * as empty.
 */
#include "core/base/Failure.h"

#include "core/base/Log.h"

void TFailure::Fail(const char* message, int line, const char* file)
{
    TraceLog("%s(%d): %s", file ? file : "", line, message ? message : "");
}

void TFailure::Message(const char* text) { TraceLog("%s", text ? text : ""); }

TFailure& TFailure::GetInstance()
{
    static TFailure failure;
    return failure;
}
