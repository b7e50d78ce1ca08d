#pragma once

#include <string>

// A fresh scratch folder for one test, removed afterwards.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    const std::string& Path() const { return path; }
    // Writes text to a file in the folder, making its folders; returns its path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path;
};

// Runs a command line through the shell; its exit status, and what it said
// on standard output and standard error together.
struct TToolResult {
    int status = -1;
    std::string said;
};
TToolResult RunTool(const std::string& commandLine);

// The path of a program the build made.
std::string BuiltProgram(const std::string& name);
