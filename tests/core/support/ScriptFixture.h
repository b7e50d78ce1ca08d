#pragma once

#include <string>

#include <gtest/gtest.h>

#include "tests/core/support/TestLog.h"

struct lua_State;

// A script state with the base library, for the tests of script handles and
// styles.
class ScriptFixture : public ::testing::Test {
protected:
    ScriptFixture();
    ~ScriptFixture() override;

    // Runs the chunk; a failure fails the test.
    void Run(const std::string& chunk);
    // Pushes the value of the expression.
    void Push(const std::string& expression);
    // A full collection.
    void Collect();

    TestLog log;
    lua_State* L;
};
