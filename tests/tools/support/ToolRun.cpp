/*
 * Gives tool tests a folder of their own for input and output files, and runs command lines
 * through the shell, gathering exit status and output for the test to check.
 */
#include "tests/tools/support/ToolRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

TScratchFolder::TScratchFolder()
{
    char pattern[] = "/tmp/tw_tools_XXXXXX";
    // mkdtemp fills in the X's in place, so pattern has to be a writable array.
    path = mkdtemp(pattern) ? pattern : "";
}

TScratchFolder::~TScratchFolder()
{
    // With an error_code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}

std::string TScratchFolder::Write(const std::string& name, const std::string& text) const
{
    const std::string file = path + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TToolResult RunTool(const std::string& commandLine)
{
    TToolResult result;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.said.append(buffer, got);
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit status and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string BuiltProgram(const std::string& name) { return std::string(TW_BINARY_DIR) + "/bin/" + name; }
