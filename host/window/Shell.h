#pragma once
// Opening a document or address, or starting a program with a parameter, as
// the system's shell "open" verb does.

#include <string>

class IShell {
public:
    virtual ~IShell() = default;
    // With no parameters 'file' is opened with the desktop's handler;
    // otherwise 'file' is a program started with 'parameters' as its argument.
    virtual bool Open(const std::string& file, const std::string& parameters) = 0;
};
