#pragma once
#include <string>

#include "host/system/DiagnosticReport.h"

// Gives a set document (none by default) and counts the times it was asked.
class TFakeDiagnosticReport : public IDiagnosticReport {
public:
    std::string Document() override
    {
        ++mAsked;
        return mDocument;
    }

    void SetDocument(std::string document) { mDocument = std::move(document); }
    int Asked() const { return mAsked; }

private:
    std::string mDocument;
    int mAsked = 0;
};
