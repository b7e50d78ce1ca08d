#pragma once

// The reporter through which script and data errors reach the log.
class TFailure {
public:
    virtual ~TFailure() = default;

    // Logs "<file>(<line>): <message>".
    virtual void Fail(const char* message, int line, const char* file);
    // Logs the text as it is.
    virtual void Message(const char* text);

    // The process's one reporter.
    static TFailure& GetInstance();
};
